#pragma once
// The typewriter of a dialogue panel: types its text into the label of its
// own object, one character after another, then hides the panel a moment
// after the last one. While it is enabled the whole game runs almost frozen
// (time scale 0.02), which it lifts when the panel goes.
//
// The typing counts the fixed physics step once per rendered frame, not the
// frame's own time, so that the slowed game does not slow the typing: with
// the usual step of 0.02 s and an interval of 0.04 s, one character appears
// every second frame at any time scale. The hiding wait counts game time,
// so at 0.02 a wait of 1 s lasts 50 s of real time.
//
// Characters are whole characters, never bytes: a multi-byte character is
// never shown half typed.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"
#include "platform/ui/text_label.h"

class TypewritterEffectNew : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::string m_text;  // written by the dialogue triggers
    frost::Ref<frost::GameObject> panel;
    float timeToDeactivate = 1;
    float m_characterInterval = 0.04f;
    bool timeScaleFlag = true;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Forgets what was typed; a caller showing a new text calls this first.
    void ResetTyper();
    // Room for a text of `bytes` in the text, the typed text and the label.
    void makeRoomFor(std::size_t bytes);
    frost::Sequence DisablePanel();

private:
    std::string m_partialText;
    float m_cumulativeDeltaTime = 0;
    bool flag = false;  // the hiding has been started for the current text
    frost::Ref<frost::TextLabel> m_label;
};
