// `frostline schema`: the JSON Schemas of the content formats.

#include <iostream>
#include <memory>

#include "cli/cli.h"
#include "content/content_schemas.h"
#include "game/game_types.h"
#include "platform/base/json.h"

namespace frost::app::cli {

// Writes the content schemas into a folder, or prints them as a single JSON object keyed by schema
// name. The folder's name is shared with the action, which reads it after the parse.
void addSchemaCommand(Parser& parser) {
    auto out = std::make_shared<std::string>();
    parser
        .command("schema",
                 "write the JSON Schemas (draft 2020-12) of scenes, templates and settings, made from the game's types")
        .option("--out", *out, "the folder to write them into (default: print them as one JSON object)", "DIR")
        .action([out] {
            // The schemas are made from the registered types, so this comes before both ways of
            // writing them.
            registerGameTypes();
            if (!out->empty()) {
                writeContentSchemas(*out);
                return 0;
            }
            Json all = Json::object();
            for (auto& [name, schema] : contentSchemas()) all[name] = std::move(schema);
            std::cout << all.dump(2) << "\n";
            return 0;
        });
}

}  // namespace frost::app::cli
