// The request decoder of `frostline serve`: what it makes of good commands,
// and that it refuses everything else with the status and reason a page
// is shown.

#include "serve/serve_request.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace frost::app::serve;

// Feeds request bodies to the decoder as plain text, with no host or world behind it. Good bodies
// come back as a token and a command variant, whose held type and fields are checked. Bad ones
// must throw a Refusal, which carries the HTTP status and a reason in words. This helper catches
// nothing, so a good body that is refused fails its test through the escaping exception. Ids taken
// from text have a decoder of their own, checked last for the limits of 64 bits.
Request decoded(const std::string& body) { return decodeRequest(body); }

TEST(ServeRequest, DecodesEachOperation) {
    // The axes and buttons are checked by position below. Their order here is both that of the
    // body and alphabetical, so keep it so when adding names, or the indexes may no longer match.
    const Request input = decoded(
        R"({"token":"t","op":"input","axes":{"Horizontal":-1,"Vertical":0.5},"buttons":{"Fire":true,"Mount":false},"aim":[3,-4.5],"swipe":[0.25,-0.5]})");
    EXPECT_EQ(input.token, "t");
    // std::get throws when the variant holds another command, so a wrongly chosen type fails here.
    // The reference points into input, which must outlive it.
    const auto& in = std::get<InputCommand>(input.command);
    ASSERT_EQ(in.axes.size(), 2u);
    EXPECT_EQ(in.axes[0], (std::pair<std::string, float>{"Horizontal", -1.0f}));
    EXPECT_EQ(in.axes[1], (std::pair<std::string, float>{"Vertical", 0.5f}));
    ASSERT_EQ(in.buttons.size(), 2u);
    EXPECT_EQ(in.buttons[0], (std::pair<std::string, bool>{"Fire", true}));
    EXPECT_EQ(in.buttons[1], (std::pair<std::string, bool>{"Mount", false}));
    // The aim is optional, and so is the swipe: the ASSERT ends the test before an empty one could
    // be dereferenced.
    ASSERT_TRUE(in.aim);
    // Exact comparison works because -4.5, like 0.25 and -0.5 below, has an exact float value.
    EXPECT_EQ(*in.aim, (frost::Vec2{3, -4.5f}));
    ASSERT_TRUE(in.swipe);
    EXPECT_EQ(*in.swipe, (frost::Vec2{0.25f, -0.5f}));

    EXPECT_EQ(std::get<PressCommand>(decoded(R"({"token":"t","op":"press","target":12})").command).target, 12u);
    // The command is copied out, as the decoded request is a temporary that is gone at the end of
    // this statement.
    const auto slide = std::get<SlideCommand>(decoded(R"({"token":"t","op":"slide","target":3,"value":2.5})").command);
    EXPECT_EQ(slide.target, 3u);
    EXPECT_FLOAT_EQ(slide.value, 2.5f);
    EXPECT_EQ(std::get<ChooseCommand>(decoded(R"({"token":"t","op":"choose","target":4,"value":2})").command).value, 2);
    const auto time = std::get<TimeCommand>(decoded(R"({"token":"t","op":"time","paused":true,"speed":"max"})").command);
    EXPECT_EQ(time.paused, true);
    // The word "max" is decoded to speed 0. A body that sends the number 0 is refused, as the next
    // test shows, so the word is the way to ask for it.
    EXPECT_EQ(time.speed, 0);
    // Either key of a time request may come alone; only a request with neither is refused.
    EXPECT_EQ(std::get<TimeCommand>(decoded(R"({"token":"t","op":"time","speed":16})").command).speed, 16);
    EXPECT_TRUE(std::holds_alternative<StepCommand>(decoded(R"({"token":"t","op":"step"})").command));
    EXPECT_TRUE(std::holds_alternative<DriveCommand>(decoded(R"({"token":"t","op":"drive"})").command));
    EXPECT_EQ(std::get<ScenarioCommand>(decoded(R"({"token":"t","op":"scenario","line":"frames 2"})").command).line,
              "frames 2");
    EXPECT_TRUE(std::holds_alternative<StartCommand>(decoded(R"({"token":"t","op":"start"})").command));
    EXPECT_EQ(std::get<SeekCommand>(decoded(R"({"token":"t","op":"seek","frame":412})").command).frame, 412);
}

// One refused body with the answer it must get. The reason is searched for within the message, so
// wording around it may change without touching the table.
struct Bad {
    std::string body;
    int status;
    std::string reason;  // a part of the message
};

TEST(ServeRequest, RefusesWhatIsNotACommandWithAReason) {
    // Several rows sit just past a limit. Seventy nested brackets are sound JSON but deeper than
    // 64, and 1e300 is a sound number but beyond 1e+09. The last body is one byte over the size
    // limit and holds only spaces, so its 413 also shows that the size is judged before the JSON,
    // which would have given a 400.
    const Bad cases[] = {
        {"", 400, "not valid JSON"},
        {"{\"token\":\"t\",\"op\":", 400, "not valid JSON"},
        {std::string(70, '[') + std::string(70, ']'), 400, "nest deeper than 64"},
        {"[1]", 400, "a JSON object"},
        {R"({"op":"step"})", 400, "needs the \"token\""},
        {R"({"token":"","op":"step"})", 400, "needs the \"token\""},
        {R"({"token":7,"op":"step"})", 400, "needs the \"token\""},
        {R"({"token":"t"})", 400, "needs an \"op\""},
        {R"({"token":"t","op":"call"})", 400, "unknown operation \"call\""},
        {R"({"token":"t","op":"step","frames":3})", 400, "\"step\" takes no other key, not \"frames\""},
        {R"({"token":"t","op":"press"})", 400, "needs a \"target\""},
        {R"({"token":"t","op":"press","target":-1})", 400, "the id of an object"},
        {R"({"token":"t","op":"press","target":"@PauseButton"})", 400, "the id of an object"},
        {R"({"token":"t","op":"press","target":1,"value":2})", 400, "\"press\" takes target, not \"value\""},
        {R"({"token":"t","op":"slide","target":1})", 400, "needs a \"value\""},
        {R"({"token":"t","op":"slide","target":1,"value":"high"})", 400, "must be a number"},
        {R"({"token":"t","op":"slide","target":1,"value":1e300})", 400, "from -1e+09 to 1e+09"},
        {R"({"token":"t","op":"choose","target":1,"value":1.5})", 400, "the index of an entry"},
        {R"({"token":"t","op":"choose","target":1,"value":-1})", 400, "the index of an entry"},
        {R"({"token":"t","op":"input","axes":{"Jump":1}})", 400, "no axis named \"Jump\" (the axes: Horizontal, Vertical)"},
        {R"({"token":"t","op":"input","axes":{"Horizontal":1.5}})", 400, "from -1 to 1"},
        {R"({"token":"t","op":"input","axes":[1,0]})", 400, "\"axes\" must be an object"},
        {R"({"token":"t","op":"input","buttons":{"Crouch":true}})", 400, "no input button named \"Crouch\""},
        {R"({"token":"t","op":"input","buttons":{"Fire":1}})", 400, "must be true (held) or false (let go)"},
        {R"({"token":"t","op":"input","aim":[1]})", 400, "[x, z]"},
        {R"({"token":"t","op":"input","aim":[1,"far"]})", 400, "the aim's z must be a number"},
        {R"({"token":"t","op":"input","look":[1,2]})", 400, "\"input\" takes axes, buttons, aim, swipe, not \"look\""},
        {R"({"token":"t","op":"input","swipe":0.5})", 400, "a drag across the screen, [right, up]"},
        {R"({"token":"t","op":"input","swipe":[0.5,11]})", 400, "the swipe's up must be a number from -10 to 10"},
        {R"({"token":"t","op":"time"})", 400, "needs \"paused\" or \"speed\""},
        {R"({"token":"t","op":"time","speed":2})", 400, "1, 4, 16 or \"max\""},
        {R"({"token":"t","op":"time","speed":0})", 400, "1, 4, 16 or \"max\""},
        {R"({"token":"t","op":"time","paused":"yes"})", 400, "true or false"},
        {R"({"token":"t","op":"scenario","line":["call"]})", 400, "a \"line\" of text"},
        {R"({"token":"t","op":"scenario","line":"mark\nload MainMenu"})", 400, "holds no line break"},
        {R"({"token":"t","op":"scenario","line":"mark\r"})", 400, "holds no line break"},
        {R"({"token":"t","op":"start","line":"x"})", 400, "\"start\" takes no other key"},
        {R"({"token":"t","op":"seek"})", 400, "\"seek\" needs a \"frame\": a whole number from 0 to"},
        {R"({"token":"t","op":"seek","frame":-1})", 400, "needs a \"frame\""},
        {R"({"token":"t","op":"seek","frame":2.5})", 400, "needs a \"frame\""},
        {R"({"token":"t","op":"seek","frame":99999999999999})", 400, "needs a \"frame\""},
        // The reader would keep the last of the two, or cut the text at its NUL.
        {R"({"token":"t","op":"step","token":"u"})", 400, "the key \"token\" is named twice in one object"},
        {R"({"token":"t","op":"input","aim":[1,2],"aim":[3,4]})", 400, "\"aim\" is named twice"},
        {R"({"token":"t","op":"input","axes":{"Vertical":"\u0000"}})", 400,
         "a text holds a NUL (\\u0000) in \"Vertical\""},
        {R"({"token":"t","op":"scenario","line":"x","\u0000":1})", 400, "a key holds a NUL"},
        {std::string(kMaxRequestBytes + 1, ' '), 413, "at most 16384 are read"},
    };
    for (const Bad& c : cases) {
        try {
            // The result is dropped on purpose: returning at all means the body was taken, and the
            // next line reports it. ADD_FAILURE does not leave the test, so the remaining rows are
            // still tried.
            decodeRequest(c.body);
            // Only the first 80 characters are printed, since the oversized body would otherwise
            // fill the log with thousands of spaces.
            ADD_FAILURE() << c.body.substr(0, 80) << " was taken";
        } catch (const Refusal& r) {
            // An exception of another type is not caught by this handler and fails the test, so a
            // parser error that leaks out unconverted is noticed too.
            EXPECT_EQ(r.status(), c.status) << c.body.substr(0, 80);
            EXPECT_NE(std::string(r.what()).find(c.reason), std::string::npos)
                << c.body.substr(0, 80) << "\n  refused with: " << r.what();
        }
    }
}

TEST(ServeRequest, ReadsAnObjectIdOfADumpAndNothingElse) {
    EXPECT_EQ(decodeObjectId("0"), 0u);
    // This is the largest value 64 bits can hold, 2^64 - 1. The u suffix is needed, as the number
    // does not fit a signed type.
    EXPECT_EQ(decodeObjectId("18446744073709551615"), 18446744073709551615u);
    // A lenient reader such as strtoull would make something of most of these: 12 from "12a" and
    // from " 12", 0 from an empty text, and the largest id from "-1". The long number is 2^64, one
    // too many, and must be refused instead of wrapping round to 0.
    for (const char* bad : {"", "-1", "12a", " 12", "0x10", "18446744073709551616", "1.5"}) {
        try {
            decodeObjectId(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const Refusal& r) {
            // Only the status is checked here, so the wording of the reason is left free.
            EXPECT_EQ(r.status(), 400) << bad;
        }
    }
}

}  // namespace
