/*
 * Gathers the schemas of the three content formats under their file names and writes them to a
 * folder. Each file is first written in full under a temporary name and then renamed into place,
 * so a reader never meets half a schema. A failure stops at that file, and the ones written before
 * it stay.
 */
#include "content/content_schemas.h"

#include <fstream>
#include <stdexcept>

#include "game/game_settings.h"
#include "platform/base/json.h"
#include "platform/data/content_schema.h"

namespace frost::app {

std::vector<std::pair<std::string, Json>> contentSchemas() {
    Json settings = gameSettingsSchema();
    // The dialect and title are added here to the settings schema only; the other two are passed
    // on as they are made.
    settings["$schema"] = kSchemaDialect;
    settings["title"] = "Frostline settings";
    return {{"scene.schema.json", sceneSchema()},
            {"template.schema.json", templateSchema()},
            {"settings.schema.json", std::move(settings)}};
}

void writeContentSchemas(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make " + folder.string() + ": " + ec.message());
    for (const auto& [name, schema] : contentSchemas()) {
        const std::filesystem::path file = folder / name;
        const std::filesystem::path partial = folder / (name + ".partial");
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << schema.dump(2) << "\n";
            // Flushing before the test brings out errors still waiting in the buffer; a failed
            // open or an earlier failed write shows here too. The enclosing block closes the file
            // before the rename.
            if (!out.flush()) {
                std::filesystem::remove(partial, ec);
                throw std::runtime_error("cannot write " + file.string());
            }
        }
        std::filesystem::rename(partial, file, ec);
        if (ec) {
            std::filesystem::remove(partial, ec);
            throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
        }
    }
}

}  // namespace frost::app
