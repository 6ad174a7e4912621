#include "services/cross_promo_manager.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"

const frost::TypeInfo& CrossPromoManager::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<CrossPromoManager>("CrossPromoManager")
                                            .field("ifNotInMain", &CrossPromoManager::ifNotInMain)
                                            .operation("showPromo", &CrossPromoManager::showPromo)
                                            .build();
    return type;
}

void CrossPromoManager::showPromo() {
    world().log().info(std::string("CrossPromoManager.showPromo (may show: ") + (ifNotInMain ? "yes" : "no") + ")");
}
