#pragma once
// The text engine of the multi-line dialogue canvas: reveals a list of
// strings in its label one at a time, in one of three styles: a typewriter
// with a pointer running ahead of the text (0), a typewriter whose leading
// character is a random one (1), or a scramble whose unrevealed part is
// random characters (2). The canvas's buttons go to the next string, jump to
// the last, close the canvas or end the level. While the canvas exists the
// game runs at a tenth of its speed.
//
// A render step is due at each fixed physics step while `start` is set; it
// shows the text, waits 0.01 s of game time, and counts towards the next
// character (one every `timeOut` steps). At the first activation the first
// string shows all but its last character at once.
//
// Lengths and indices count characters, not bytes. The random characters
// come from the world's seeded random source, so a run is repeatable.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/random_chars_type.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

class TW_MultiStrings_All : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    static constexpr std::string_view lowerCase = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view upperCase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view lowerupperCase = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view digits = "0123456789";
    static constexpr std::string_view symbols = "#@$^*?~&";
    static constexpr std::string_view all =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#@$^*?~&";
    static constexpr std::string_view PointerSymbols[] = {"None", "<", "_", "|", ">"};

    bool LaunchOnStart = true;
    int timeOut = 1;
    RandomCharsType Charstype = RandomCharsType::LowerCase;
    std::vector<std::string> MultiStrings{""};
    int pointer = 0;
    int style = 0;
    std::string ORIGINAL_TEXT;
    float _time = 0;
    int charIndex = 0;
    int index_of_string = 0;
    bool start = false;
    std::vector<int> n_l_list;

    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void StartTypewriter();
    void SkipTypewriter();
    void NextString();
    void LastString();
    void DestroyObject(frost::GameObject* canvas);
    void FindLevelController();

    static std::string_view GetCharsType(RandomCharsType type);

private:
    void NewLineCheck(const std::string& text);
    // Shows `m_text` as far as `charIndex`; reads it before its first wait only.
    frost::Sequence RenderStep(bool withLineFeeds);
    // Into `visible`, whose storage is kept from step to step.
    void VisibleText(const std::u32string& text, std::size_t revealed, std::u32string& visible);
    // One random character of the set, or none at the end of `original`.
    std::u32string RandomChar(const std::u32string& original, std::size_t index);
    std::u32string RandomCharacter();
    std::u32string GetPointerSymbol() const;
    void CharIndexPlus();
    // All but the last character of a text, never below 0.
    static int AlmostWhole(const std::string& text);

    // A render step runs at every fixed step of a reveal: the text is decoded
    // once a string, and what it shows is built in storage kept between steps.
    std::string m_decodedFrom;
    std::u32string m_text;
    std::u32string m_visible;
    std::u32string m_scramble;
    std::string m_shown;
};
