// The emitted schemas against a real validator (valijson): every shipped
// content file holds to them, the shipped schema files are the ones the
// program emits, and files that the loader refuses the schemas refuse too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validator.hpp>

#include "content/content_schemas.h"
#include "platform/data/content_error.h"
#include "platform/data/codecs.h"
#include "platform/data/content_library.h"
#include "platform/core/world.h"
#include "support/bad_scene.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;
// The validator reads the library's own kind of value.
using Json = nlohmann::json;

// The build supplies the folder as a string literal, so the tests do not depend on the directory
// they are run from.
const fs::path kContent = FROSTLINE_CONTENT_DIR;

// A file that cannot be opened reads as empty input, and parsing that throws, as malformed JSON
// does. The test then fails instead of going on with an empty value.
Json readJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

// The emitted schemas, parsed once by valijson (its draft 7 reading covers
// every keyword they use).
class Schemas {
public:
    // Fills both maps under the same names, so a name found in `documents_` is also found in
    // `parsed_`.
    Schemas() {
        for (auto& [name, schema] : frost::app::contentSchemas()) {
            documents_[name] = std::move(schema);
            valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
            // The adapter has to read the copy in the map: `schema` was moved from two lines above
            // and no longer holds the document.
            valijson::adapters::NlohmannJsonAdapter adapter(documents_[name]);
            parser.populateSchema(adapter, parsed_[name]);
        }
    }
    // Built on the first call and shared by the tests after that, so the parsing is done once for
    // the whole run.
    static Schemas& get() {
        static Schemas schemas;
        return schemas;
    }
    const std::map<std::string, Json>& documents() const { return documents_; }

    // The validator's complaints, one per line; empty when the data holds.
    std::string faults(const std::string& schema, const Json& data) const {
        valijson::Validator validator;
        valijson::ValidationResults results;
        valijson::adapters::NlohmannJsonAdapter adapter(data);
        // `at` throws for a name that was never emitted, so a misspelt schema name fails the test
        // and does not pass as data without faults.
        if (validator.validate(parsed_.at(schema), adapter, &results)) return "";
        std::string text;
        valijson::ValidationResults::Error error;
        while (results.popError(error)) {
            std::string at;
            // The context is the path to the faulty value in steps; joined together they show
            // where in the data the complaint lies.
            for (const std::string& step : error.context) at += step;
            text += at + ": " + error.description + "\n";
        }
        // A refusal for which the validator gives no error still returns text, because callers
        // take an empty string to mean that the data holds.
        return text.empty() ? "refused\n" : text;
    }

private:
    std::map<std::string, Json> documents_;
    std::map<std::string, valijson::Schema> parsed_;
};

// The first part of the relative path decides: a file under scenes is a scene, and one under
// items, such as the item database, is a template. Only a settings.json at the top of the content
// folder counts as the settings.
std::string schemaFor(const fs::path& relative) {
    if (relative == "settings.json") return "settings.schema.json";
    return *relative.begin() == "scenes" ? "scene.schema.json" : "template.schema.json";
}

TEST(ContentSchemaTest, EveryShippedFileHoldsToItsSchemaAndNamesIt) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const fs::path relative = entry.path().lexically_relative(kContent);
        // The schemas lie inside the content folder too, but they describe content and are not
        // content themselves.
        if (*relative.begin() == "schemas") continue;
        const std::string schema = schemaFor(relative);
        const Json data = readJson(entry.path());
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(Schemas::get().faults(schema, data), "");
        // An editor finds the schema from the file's own "$schema", relative to the file.
        ASSERT_TRUE(data.contains("$schema"));
        // `data` is const, and nlohmann's const operator[] needs the key to exist, so the check
        // above has to come first. For a file in scenes, "../schemas/scene.schema.json" normalises
        // to the schemas folder. Both sides are normalised because paths are compared as text,
        // where a leftover ".." would make them differ.
        const fs::path named = (entry.path().parent_path() / data["$schema"].get<std::string>()).lexically_normal();
        EXPECT_EQ(named, (kContent / "schemas" / schema).lexically_normal());
        ++files;
    }
    // A wrong or empty content folder would leave the loop with nothing to check, and the test
    // would pass without this line.
    EXPECT_GT(files, 0);
}

TEST(ContentSchemaTest, ShippedSchemasAreTheOnesTheProgramEmits) {
    for (const auto& [name, schema] : Schemas::get().documents()) {
        SCOPED_TRACE(name + " (after a change of types, run: frostline schema --out content/schemas)");
        ASSERT_TRUE(fs::exists(kContent / "schemas" / name));
        // Compares parsed values, so indentation and the order of keys in the shipped file make no
        // difference.
        EXPECT_EQ(readJson(kContent / "schemas" / name), schema);
    }
}

// A field whose codec gave no schema would be accepted as anything.
TEST(ContentSchemaTest, EveryDeclaredFieldIsDescribed) {
    // The marker is searched for in the dumped text, so it is also found when it sits deep inside
    // the schema of a list or a nested object.
    for (const frost::TypeInfo* type : frost::TypeRegistry::global().all())
        for (const auto& field : type->fields())
            EXPECT_EQ(field->schema().dump().find(frost::kUndescribed), std::string::npos)
                << type->name() << "." << field->name() << " (" << field->kind() << ")";
}

struct BadFile {
    const char* what;
    // Kept as text because it is used twice: the loader gets it as a scene, and the schema check
    // parses it on its own.
    std::string scene;
    const char* pointer;  // where the loader reports the fault
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.what; }

class RefusedByBothTest : public ::testing::TestWithParam<BadFile> {};

// The loader's verdict on a scene of its own in a content folder of its own.
std::vector<frost::ContentFault> loaderFaults(const std::string& scene) {
    // No refusal becomes an empty list, which the test below reads as "the loader accepts it".
    const auto refusal = testing_support::sceneRefusalOf(scene);
    return refusal ? refusal->faults() : std::vector<frost::ContentFault>{};
}

TEST_P(RefusedByBothTest, LoaderAndSchema) {
    const BadFile& bad = GetParam();
    // The loader must name the exact place of its first fault. The schema only has to complain
    // about something, since its wording and its paths are the validator's own.
    const std::vector<frost::ContentFault> faults = loaderFaults(bad.scene);
    ASSERT_FALSE(faults.empty()) << "the loader accepts it";
    EXPECT_EQ(faults[0].pointer, bad.pointer) << faults[0].message;
    EXPECT_NE(Schemas::get().faults("scene.schema.json", Json::parse(bad.scene)), "") << "the schema accepts it";
}

// Each scene holds a single fault, so the first one reported is the one meant. The misspelt names,
// such as "txet" and "Barels", are the faults themselves and must stay. 4294967296 is 2 to the
// power 32, the first whole number that needs more than 32 bits; cut down to 32 bits it would turn
// into 0.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedByBothTest,
    ::testing::Values(
        BadFile{"unknown field", R"({"objects": [{"components": [{"type": "TextLabel", "txet": "x"}]}]})",
                "/objects/0/components/0/txet"},
        BadFile{"field of the wrong kind", R"({"objects": [{"components": [{"type": "TextLabel", "text": 3}]}]})",
                "/objects/0/components/0/text"},
        BadFile{"number outside its range",
                R"({"objects": [{"components": [{"type": "AIGroup", "m_GroupRadius": 5000}]}]})",
                "/objects/0/components/0/m_GroupRadius"},
        BadFile{"whole number beyond 32 bits",
                R"({"objects": [{"components": [{"type": "LevelController", "enemiesToKillCount": 4294967296}]}]})",
                "/objects/0/components/0/enemiesToKillCount"},
        BadFile{"unknown component type", R"({"objects": [{"components": [{"type": "TextLabl"}]}]})",
                "/objects/0/components/0/type"},
        BadFile{"unknown enumeration name",
                R"({"objects": [{"components": [{"type": "LevelController", "itemsToEnable": "Barels"}]}]})",
                "/objects/0/components/0/itemsToEnable"},
        BadFile{"unknown key of an object", R"({"objects": [{"nmae": "Crate"}]})", "/objects/0/nmae"},
        BadFile{"layer outside 0 to 31", R"({"objects": [{"layer": 40}]})", "/objects/0/layer"},
        BadFile{"point of two numbers", R"({"objects": [{"position": [1, 2]}]})", "/objects/0/position"},
        BadFile{"child that is no object", R"({"objects": [{"children": [7]}]})", "/objects/0/children/0"},
        BadFile{"binding to no operation",
                R"({"objects": [{"name": "B", "components": [{"type": "Button",
                    "onClick": [{"target": "B", "call": "Button.Dance"}]}]}]})",
                "/objects/0/components/0/onClick/0/call"},
        BadFile{"unknown key of a scene", R"({"objects": [], "objcts": []})", "/objcts"}),
    testing_support::CaseNamedByWhat());

}  // namespace
