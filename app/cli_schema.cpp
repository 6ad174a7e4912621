// `frostline schema`: the JSON Schemas of the content formats.

#include <iostream>
#include <memory>

#include "cli.h"
#include "content_schemas.h"
#include "game_types.h"

namespace frost::app::cli {

void addSchemaCommand(CLI::App& app, Action& action) {
    // Outlives this function through the callbacks' copies, as --out is written during the parse
    // and read when the action runs.
    auto out = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "schema",
        "write the JSON Schemas (draft 2020-12) of scenes, templates and settings, made from the game's types");
    command->add_option("--out", *out, "the folder to write them into (default: print them as one JSON object)")
        ->type_name("DIR");
    command->callback([&action, out] {
        action = [out] {
            // Comes before both branches, since the schemas are made from the game's types.
            registerGameTypes();
            if (!out->empty()) {
                // Throws when a file cannot be written, so 0 is returned only after all of them
                // are in place.
                writeContentSchemas(*out);
                return 0;
            }
            nlohmann::json all = nlohmann::json::object();
            // The keys are the file names, such as scene.schema.json.
            for (auto& [name, schema] : contentSchemas()) all[name] = std::move(schema);
            std::cout << all.dump(2) << "\n";
            return 0;
        };
    });
}

}  // namespace frost::app::cli
