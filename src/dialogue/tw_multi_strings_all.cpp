/*
 * A render loop that renews itself: FixedUpdate begins a step while `start` is set, the step
 * clears `start`, draws, waits and sets it again, until `charIndex` has passed the end of the text
 * and `start` stays false. StartTypewriter, SkipTypewriter, NextString and LastString draw nothing
 * themselves; they change `start`, `charIndex` or ORIGINAL_TEXT, and the next step picks that up.
 * A string goes from MultiStrings to ORIGINAL_TEXT, is decoded into `m_text`, composed in
 * `m_visible` and encoded into `m_shown` for the label.
 */
#include "dialogue/tw_multi_strings_all.h"

#include <algorithm>

#include "dialogue/text_label_required.h"
#include "flow/level_controller.h"
#include "platform/base/utf8.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/ui/text_label.h"

namespace {

constexpr float kCanvasTimeScale = 0.1f;
// In game time, which the canvas slows to a tenth: a step lasts at least 0.1 s of real time, and a
// character with `timeOut` 3 at least 0.3 s.
constexpr float kRenderWait = 0.01f;
constexpr int kPointerCount = 5;

// The indices of the line feeds of a text, in order, into `list`.
void MakeList(const std::u32string& text, std::vector<int>& list) {
    list.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == U'\n') list.push_back(static_cast<int>(i));
}

// Puts the unrevealed line feeds back in their places, each insertion
// counting the ones before it, so that the text keeps its lines while the
// rest of it is spaces or random characters.
void InsertNewLine(std::u32string& visible, const std::vector<int>& list, std::size_t revealed) {
    // The list must be in ascending order for each index to be right when its turn comes. For
    // "ab\ncd" with 1 character revealed and the pointer "<", the 5 characters "a<   " become 6,
    // with the line feed at index 2.
    for (const int p : list) {
        const auto at = static_cast<std::size_t>(p);
        if (at >= revealed) visible.insert(std::min(at, visible.size()), 1, U'\n');
    }
}

// Appends the tail from `from` of a run of `length` spaces.
void appendSpacesFrom(std::u32string& visible, std::size_t length, std::size_t from) {
    // The subtraction is unsigned and would wrap to a huge count if `from` were the larger, so
    // that case appends nothing.
    visible.append(length > from ? length - from : 0, U' ');
}

}  // namespace

const frost::TypeInfo& TW_MultiStrings_All::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<TW_MultiStrings_All>("TW_MultiStrings_All")
            .field("LaunchOnStart", &TW_MultiStrings_All::LaunchOnStart)
            .field("timeOut", &TW_MultiStrings_All::timeOut, frost::Range{1, 1000})
            .field("Charstype", &TW_MultiStrings_All::Charstype)
            .field("MultiStrings", &TW_MultiStrings_All::MultiStrings)
            .field("pointer", &TW_MultiStrings_All::pointer, frost::Range{0, kPointerCount - 1})
            .field("style", &TW_MultiStrings_All::style)
            .field("ORIGINAL_TEXT", &TW_MultiStrings_All::ORIGINAL_TEXT)
            .field("_time", &TW_MultiStrings_All::_time)
            .field("charIndex", &TW_MultiStrings_All::charIndex)
            .field("index_of_string", &TW_MultiStrings_All::index_of_string)
            .field("start", &TW_MultiStrings_All::start)
            .field("n_l_list", &TW_MultiStrings_All::n_l_list)
            .operation("StartTypewriter", &TW_MultiStrings_All::StartTypewriter)
            .operation("SkipTypewriter", &TW_MultiStrings_All::SkipTypewriter)
            .operation("NextString", &TW_MultiStrings_All::NextString)
            .operation("LastString", &TW_MultiStrings_All::LastString)
            .operation("DestroyObject", &TW_MultiStrings_All::DestroyObject)
            .operation("FindLevelController", &TW_MultiStrings_All::FindLevelController)
            .check([](const TW_MultiStrings_All& t, frost::ReadContext& c) {
                requireTextLabel(t, c);
                if (GetCharsType(t.Charstype).empty())
                    c.failWith("Charstype " + std::to_string(static_cast<int>(t.Charstype)) +
                               " names no character set (LowerCase, UpperCase, LowerUpperCase, Digits, Symbols, All)");
                if (t.MultiStrings.empty())
                    c.failWith("MultiStrings needs at least one slot (the first takes the label's text)");
            })
            .build();
    return type;
}

std::string_view TW_MultiStrings_All::GetCharsType(RandomCharsType type) {
    switch (type) {
        case RandomCharsType::LowerCase: return lowerCase;
        case RandomCharsType::UpperCase: return upperCase;
        case RandomCharsType::LowerUpperCase: return lowerupperCase;
        case RandomCharsType::Digits: return digits;
        case RandomCharsType::Symbols: return symbols;
        case RandomCharsType::All: return all;
    }
    // Reached only by a value outside the enum; the empty set is what the check on loading looks
    // for.
    return {};
}

int TW_MultiStrings_All::AlmostWhole(const std::string& text) {
    return std::max(0, static_cast<int>(frost::utf8Length(text)) - 1);
}

// Room, made with the canvas, for the longest of its strings as a reveal
// shows it (each character, a pointer or a random one, the spaces and line
// breaks that stand for the rest), so that going from line to line in the
// middle of play allocates nothing.
void TW_MultiStrings_All::OnCreate() {
    auto* label = getComponent<frost::TextLabel>();
    std::size_t longest = label ? label->text.size() : 0;
    for (const std::string& s : MultiStrings) longest = std::max(longest, s.size());
    // A text never has more characters than bytes, so `longest` bounds both. Doubling it leaves
    // room for a restored line feed per character, the 8 covers the pointer, and 4 is the most
    // bytes UTF-8 takes for one character: 100 bytes give 208 characters and 832 bytes.
    const std::size_t shown = 2 * longest + 8;
    if (MultiStrings.empty()) MultiStrings.emplace_back();
    MultiStrings[0].reserve(longest);
    ORIGINAL_TEXT.reserve(longest);
    m_decodedFrom.reserve(longest);
    m_text.reserve(longest);
    m_scramble.reserve(longest);
    n_l_list.reserve(longest);
    m_visible.reserve(shown);
    m_shown.reserve(4 * shown);
    if (label) label->text.reserve(4 * shown);
}

void TW_MultiStrings_All::Start() {
    auto* label = getComponent<frost::TextLabel>();
    if (MultiStrings.empty()) MultiStrings.emplace_back();
    if (label)
        ORIGINAL_TEXT = label->text;
    else
        ORIGINAL_TEXT.clear();
    // The label's text replaces whatever the scene stored in the first slot, so NextString comes
    // back to it after wrapping round.
    MultiStrings[0] = ORIGINAL_TEXT;
    frost::setText(label, "");
    if (LaunchOnStart) StartTypewriter();
    world().time().setTimeScale(kCanvasTimeScale);
    // Must follow StartTypewriter, which sets `charIndex` to 0 and would make the first string
    // type from its beginning.
    charIndex = AlmostWhole(ORIGINAL_TEXT);
}

void TW_MultiStrings_All::FixedUpdate() {
    if (start) NewLineCheck(ORIGINAL_TEXT);
}

// Sets normal speed outright rather than the speed found at Start.
void TW_MultiStrings_All::OnDestroy() { world().time().setTimeScale(1); }

void TW_MultiStrings_All::NewLineCheck(const std::string& S) {
    if (S != m_decodedFrom) {
        m_decodedFrom = S;
        frost::decodeUtf8(S, m_text);
    }
    const bool withLineFeeds = m_text.find(U'\n') != std::u32string::npos;
    // Without line feeds the list keeps the entries of an earlier string; `withLineFeeds` keeps
    // RenderStep from using them.
    if (withLineFeeds) MakeList(m_text, n_l_list);
    if (style < 0 || style > 2) return;  // an unknown style shows nothing
    startSequence(RenderStep(withLineFeeds));
}

frost::Sequence TW_MultiStrings_All::RenderStep(bool withLineFeeds) {
    // Holds FixedUpdate back from beginning another step during the wait below.
    start = false;
    const std::size_t revealed = static_cast<std::size_t>(std::max(0, charIndex));
    // An index equal to the length still draws, as that is the step showing the whole text: for 5
    // characters, 5 draws and 6 ends. Ending here leaves `start` false, so the loop rests until an
    // operation sets it.
    if (revealed >= m_text.size() + 1) co_return;  // at or past the end: the reveal is finished
    VisibleText(m_text, revealed, m_visible);
    if (withLineFeeds) InsertNewLine(m_visible, n_l_list, revealed);
    frost::encodeUtf8(m_visible, m_shown);
    frost::setText(getComponent<frost::TextLabel>(), m_shown);
    _time += 1;
    co_await frost::WaitForSeconds(kRenderWait);
    CharIndexPlus();
    start = true;
}

// The revealed characters, then what stands for the rest in this style.
void TW_MultiStrings_All::VisibleText(const std::u32string& text, std::size_t revealed, std::u32string& visible) {
    const std::size_t length = text.size();
    visible.assign(text, 0, std::min(revealed, length));
    if (style == 0) {
        // Pointer and spaces together take the place of the unrevealed part, so the length stays
        // the same: 2 of 5 characters revealed with "<" give 2 characters, the pointer and (5 - 1)
        // - 2 = 2 spaces.
        if (revealed < length) {
            const std::u32string pointerSymbol = GetPointerSymbol();
            visible += pointerSymbol;
            appendSpacesFrom(visible, length > pointerSymbol.size() ? length - pointerSymbol.size() : 0, revealed);
        }
    } else if (style == 1) {
        visible += RandomChar(text, revealed);
        // One space fewer than is unrevealed, as the random character takes a place. The test also
        // keeps `length - 1` from wrapping on an empty text.
        if (revealed < length) appendSpacesFrom(visible, length - 1, revealed);
    } else {
        m_scramble.clear();  // drawn whole, afresh at every step
        for (std::size_t i = 0; i < length; ++i) m_scramble += RandomCharacter();
        // Only the tail is used, so each random character stands at the index of the one it hides.
        if (revealed < m_scramble.size()) visible.append(m_scramble, revealed);
    }
}

std::u32string TW_MultiStrings_All::RandomChar(const std::u32string& original, std::size_t index) {
    if (index == original.size()) return {};
    return RandomCharacter();
}

std::u32string TW_MultiStrings_All::RandomCharacter() {
    const std::string_view set = GetCharsType(Charstype);
    if (set.empty()) return {};
    // The pick is used as an index, so it must stay below the set's size: 0 to 25 for LowerCase.
    // The sets are plain ASCII, which makes one byte one character.
    const int pick = world().random().range(0, static_cast<int>(set.size()));
    return std::u32string(1, static_cast<char32_t>(set[static_cast<std::size_t>(pick)]));
}

std::u32string TW_MultiStrings_All::GetPointerSymbol() const {
    // Pointer 0 means no pointer; the word "None" in the table is never shown.
    if (pointer <= 0 || pointer >= kPointerCount) return {};
    return frost::decodeUtf8(PointerSymbols[pointer]);
}

void TW_MultiStrings_All::CharIndexPlus() {
    // The comparison is for equality, so `_time` must reach `timeOut` in whole steps and never
    // pass it. With `timeOut` 3 it counts 1, 2, 3, then returns to 0 as the next character is due.
    if (_time == static_cast<float>(timeOut)) {
        _time = 0;
        ++charIndex;
    }
}

void TW_MultiStrings_All::StartTypewriter() {
    start = true;
    _time = 0;
    charIndex = 0;
}

// Leaves `start` alone: a running reveal jumps ahead, while a finished one is not drawn again.
void TW_MultiStrings_All::SkipTypewriter() { charIndex = AlmostWhole(ORIGINAL_TEXT); }

void TW_MultiStrings_All::NextString() {
    StartTypewriter();
    if (MultiStrings.empty()) return;
    // Wraps to the first string after the last: with 3 strings, index 2 goes to 3 and then 0. A
    // negative index from the scene also ends at 0.
    if (++index_of_string >= static_cast<int>(MultiStrings.size()) || index_of_string < 0) index_of_string = 0;
    ORIGINAL_TEXT = MultiStrings[static_cast<std::size_t>(index_of_string)];
}

// Does not move `index_of_string`, so a later NextString goes on from the string shown before the
// jump.
void TW_MultiStrings_All::LastString() {
    start = true;
    if (MultiStrings.empty()) return;
    ORIGINAL_TEXT = MultiStrings.back();
    charIndex = AlmostWhole(ORIGINAL_TEXT);
}

void TW_MultiStrings_All::DestroyObject(frost::GameObject* canvas) {
    if (canvas)
        world().destroy(*canvas);
    else
        world().log().warning("TW_MultiStrings_All " + gameObject().path() + ": DestroyObject was given no canvas");
}

void TW_MultiStrings_All::FindLevelController() {
    if (auto* level = world().findObjectOfType<LevelController>()) level->ChatLevelComplete();
}
