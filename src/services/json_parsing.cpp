#include "services/json_parsing.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"

const frost::TypeInfo& jsonParsing::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<jsonParsing>("jsonParsing")
                                            .field("ifNotInMain", &jsonParsing::ifNotInMain)
                                            .operation("showIcons", &jsonParsing::showIcons)
                                            .operation("HideIcons", &jsonParsing::HideIcons)
                                            .build();
    return type;
}

void jsonParsing::showIcons() {
    world().log().info(std::string("jsonParsing.showIcons (may show: ") + (ifNotInMain ? "yes" : "no") + ")");
}

void jsonParsing::HideIcons() { world().log().info("jsonParsing.HideIcons"); }
