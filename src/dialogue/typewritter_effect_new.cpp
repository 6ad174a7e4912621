/*
 * Types `m_text` into the label by growing `m_partialText` in Update, then hides the panel after a
 * wait. Enabling can slow the game, and disabling restores its speed and empties the text, so each
 * showing needs its text set anew. `flag` records that hiding has been started for the current
 * text.
 */
#include "dialogue/typewritter_effect_new.h"

#include "dialogue/text_label_required.h"
#include "platform/base/utf8.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"

namespace {
constexpr float kDialogueTimeScale = 0.02f;
}

const frost::TypeInfo& TypewritterEffectNew::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<TypewritterEffectNew>("TypewritterEffectNew")
            .field("m_text", &TypewritterEffectNew::m_text)
            .field("panel", &TypewritterEffectNew::panel)
            .field("timeToDeactivate", &TypewritterEffectNew::timeToDeactivate, frost::Range{0, 3600})
            .field("m_characterInterval", &TypewritterEffectNew::m_characterInterval, frost::Range{-3600, 3600})
            .privateField("m_partialText", &TypewritterEffectNew::m_partialText)
            .privateField("m_cumulativeDeltaTime", &TypewritterEffectNew::m_cumulativeDeltaTime)
            .privateField("flag", &TypewritterEffectNew::flag)
            .field("timeScaleFlag", &TypewritterEffectNew::timeScaleFlag)
            .privateField("m_label", &TypewritterEffectNew::m_label)
            .operation("ResetTyper", &TypewritterEffectNew::ResetTyper)
            .operation("DisablePanel", &TypewritterEffectNew::DisablePanel)
            .check([](const TypewritterEffectNew& t, frost::ReadContext& c) { requireTextLabel(t, c); })
            .build();
    return type;
}

// The label and the typed text get room for the whole text as the panel is
// made, so that typing it allocates nothing in the middle of play.
void TypewritterEffectNew::OnCreate() {
    m_label = getComponent<frost::TextLabel>();
    makeRoomFor(m_text.size());
}

void TypewritterEffectNew::makeRoomFor(std::size_t bytes) {
    m_text.reserve(bytes);
    m_partialText.reserve(bytes);
    if (m_label) m_label->text.reserve(bytes);
}

void TypewritterEffectNew::OnEnable() {
    if (timeScaleFlag) world().time().setTimeScale(kDialogueTimeScale);
}

void TypewritterEffectNew::Start() {
    m_partialText.clear();
    m_cumulativeDeltaTime = 0;
}

// Call before giving a new text. Time goes on adding up after a text is finished, and without the
// reset it would be spent at once: 2 s saved at an interval of 0.05 s would type about 40
// characters in one update.
void TypewritterEffectNew::ResetTyper() {
    m_partialText.clear();
    m_cumulativeDeltaTime = 0;
    flag = false;
}

void TypewritterEffectNew::Update() {
    // Adds a fixed amount per update, so typing speed follows the number of updates, not the time
    // elapsed.
    m_cumulativeDeltaTime += world().time().fixedDeltaTime();
    std::size_t typed = frost::utf8Length(m_partialText);
    const std::size_t total = frost::utf8Length(m_text);
    if (m_characterInterval <= m_cumulativeDeltaTime) {
        m_partialText.reserve(m_text.size());  // grown once a panel, not a character at a time
        // With a step of 0.02 and an interval of 0.05, the third update types one character and
        // carries 0.01 over. An interval of zero or less never meets the break, so the whole text
        // appears in one update.
        while (typed < total) {
            m_partialText += frost::utf8CharacterAt(m_text, typed++);
            flag = false;
            m_cumulativeDeltaTime -= m_characterInterval;
            if (m_cumulativeDeltaTime < m_characterInterval) break;
        }
    }
    frost::setText(m_label.get(), m_partialText);
    // `flag` lets only one hiding start per text. An empty text counts as fully typed, so its
    // hiding starts at the first update.
    if (typed == total && !flag) {
        flag = true;
        startSequence(DisablePanel());
    }
}

frost::Sequence TypewritterEffectNew::DisablePanel() {
    // Game time: at the slowed scale of 0.02, a wait of 0.1 s lasts 5 s of real time.
    co_await frost::WaitForSeconds(timeToDeactivate);
    frost::setActive(panel.get(), false);
}

void TypewritterEffectNew::OnDisable() {
    world().time().setTimeScale(1);
    m_partialText.clear();
    m_cumulativeDeltaTime = 0;
    m_text.clear();
    flag = false;
}
