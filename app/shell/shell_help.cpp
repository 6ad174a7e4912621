/*
 * Keeps the table of shell commands and writes the help text from it. helpText() prints either all
 * usages or one full entry, while the Tab completion in shell/shell_completion.cpp takes the same
 * usages apart to learn which words may follow. Rewording a usage therefore changes what Tab
 * offers, whereas the description and the example are there to be read.
 */
#include "shell/shell_help.h"

namespace frost::app {

// The table is built at the first call and is constant from then on, so the reference, and the
// pointers to string literals in it, stay good for the rest of the program.
const std::vector<CommandHelp>& commandHelp() {
    // The order of the entries is the order `help` lists them in. Spaces around a bar matter:
    // `press TARGET | press BUTTON` is two forms, while `Horizontal|Vertical` is one word with two
    // choices. Each form repeats the command's name, because the completion compares typed words
    // by position and takes the first for the command. A new placeholder is accepted as it is, but
    // gets candidates only once standingFor() in the completion knows it.
    static const std::vector<CommandHelp> help{
        {"load", "load SCENE", "requests the scene and runs one frame, so that it is built and started",
         "load GamePlay"},
        {"stage", "stage SCENE", "builds the scene without running a frame; its scripts start with the next frame",
         "stage GamePlay"},
        {"frames", "frames N", "runs N frames (Ctrl-C stops them)", "frames 60"},
        {"wait", "wait SECONDS", "runs frames for that many seconds of real time (Ctrl-C stops them)", "wait 4.1"},
        {"call", "call TARGET.OPERATION [ARG ...]",
         "calls an operation of a component or a static class; a value it returns is printed",
         "call LevelController.OneTaskCompleted"},
        {"press", "press TARGET | press BUTTON",
         "presses a button: its bound actions run if it is interactable and shown; a bare name that is not a target "
         "holds down the virtual button or key of that name",
         "press @ReviveButton"},
        {"release", "release BUTTON", "lets go the virtual button or key of that name", "release Space"},
        {"axis", "axis Horizontal|Vertical VALUE",
         "sets the on-screen stick's axis, from -1 to 1; it stays there until set again", "axis Horizontal 1"},
        {"pointer", "pointer X Y", "taps the screen at pixel X, Y counted from its bottom-left corner",
         "pointer 960 612"},
        {"swipe", "swipe RIGHT UP", "swipes across the touch pad by RIGHT and UP screen heights; the camera turns by it",
         "swipe 0.25 0"},
        {"aim", "aim POINT", "rests the crosshair on a point of the world; the fire button shoots at it",
         "aim 10 1.1 4"},
        {"bot", "bot goto POINT | bot kill TARGET | bot win",
         "plays as a player would, by the player's controls alone: walks (or rides) to a point, fights an enemy "
         "until it falls, or plays the level to its end",
         "bot goto \"@Final Point\""},
        {"set", "set pref KEY VALUE|missing | set save TAG VALUE|missing | set field TARGET VALUE",
         "changes a stored preference, a value of the save file, or a field or property", "set pref CurrentLevel 3"},
        {"spawn", "spawn TEMPLATE [at POINT] [as NAME]", "clones a template into the scene as a root object",
         "spawn pickups/jerky at 150 0 3 as SpareJerky"},
        {"fire", "fire along X Y Z | fire at POINT", "fires the player's gun along a direction or at a point",
         "fire at \"@Whisky Bottle\""},
        {"mark", "mark", "sets a point in the log, for `since mark`", "mark"},
        {"expect",
         "expect pref|save|scene|active|text|field|gone|count|length|result|log|nolog|timescale|analytics|ads|image|"
         "axis|button|state ...",
         "checks the game: a failure is shown and the shell goes on", "expect pref CurrentLevel 4"},
        {"dump", "dump [TARGET]", "prints the scene, an object, a component or a value as JSON",
         "dump @Player.InventoryManager"},
        {"network", "network online|offline",
         "brings the simulated network up or down: reachability, pings, web requests and ad loads", "network offline"},
        {"ping", "ping MILLISECONDS|fail|none", "how the next pings answer: after that long, with a failure, or never",
         "ping 40"},
        {"web", "web URL STATUS [\"BODY\" | file PATH] [after SECONDS] | web URL stall | web URL served",
         "what a web address answers from now on", "web https://frostline.example/promo.json 404"},
        {"adnet",
         "adnet primary|video fill RATE | adnet primary|video latency SECONDS | adnet primary|video result RESULT | "
         "adnet primary|video|interstitial|rewarded show SECONDS | adnet primary interstitial|rewarded show SECONDS",
         "how the simulated ad networks fill, how long a load takes, how a video ends, how long an ad plays",
         "adnet primary fill 0.5"},
        {"help", "help [COMMAND]", "lists the commands, or tells one with an example", "help expect"},
        {"quit", "quit", "leaves the shell (so does the end of input, Ctrl-D)", "quit"},
    };
    return help;
}

std::optional<std::string> helpText(const std::string& name) {
    // An empty name asks for the list, so it never reaches the search below.
    if (name.empty()) {
        std::string text = "Commands (help COMMAND for one, with an example):\n";
        // The usage is made a std::string first, since two character pointers cannot be joined
        // with `+`.
        for (const CommandHelp& h : commandHelp()) text += "  " + std::string(h.usage) + "\n";
        return text + "Tab completes commands, types, objects (@Name), fields and operations.\n";
    }
    // The whole name has to match, capitals included: `mark` gives its usage, then what it does
    // and its example on indented lines of their own, while `Mark` or `mar` finds nothing.
    for (const CommandHelp& h : commandHelp())
        if (name == h.name) return std::string(h.usage) + "\n  " + h.does + "\n  example: " + h.example + "\n";
    // An empty optional rather than an empty text lets the caller tell an unknown command from one
    // that has help.
    return std::nullopt;
}

}  // namespace frost::app
