/*
 * Takes one banner view through request, load, show, hide and destroy. BigBannerAvailableForHide
 * is the gate for the last three: the loaded handler raises it and DistoryBigBanner lowers it, so
 * the view pointer is not used before it exists or after it is let go. havebigbanner is the
 * separate guard against requesting twice.
 */
#include "services/big_bannermanager.h"

#include "platform/core/first_instance.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/services/services_settings.h"
#include "services/ads_calling_manager.h"
#include "services/primary_ads_manager.h"

const frost::TypeInfo& BigBannermanager::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<BigBannermanager>("BigBannermanager")
            .field("Bigbanner_id", &BigBannermanager::Bigbanner_id)
            .field("havebigbanner", &BigBannermanager::havebigbanner)
            .field("BigBannerAvailableForHide", &BigBannermanager::BigBannerAvailableForHide)
            .field("Isbigbannerdestroy", &BigBannermanager::Isbigbannerdestroy)
            .operation("RequestBigBanner", &BigBannermanager::RequestBigBanner)
            .operation("ShowBigBanner", &BigBannermanager::ShowBigBanner)
            .operation("HideBigBanner", &BigBannermanager::HideBigBanner)
            .operation("DistoryBigBanner", &BigBannermanager::DistoryBigBanner)
            .build();
    return type;
}

void BigBannermanager::OnCreate() {
    // An identifier set in the scene wins; only an empty one is replaced.
    if (Bigbanner_id.empty()) Bigbanner_id = frost::servicesSettings(world()).adUnits.bigBanner;
    frost::keepFirstInstance(*this);
}

void BigBannermanager::Start() { adsmanager = world().findObjectOfType<AdsCallingManager>(); }

void BigBannermanager::RequestBigBanner() {
    if (havebigbanner) return;
    BigBannerView = frost::adNetworks(world()).primary.create(frost::AdFormat::BigBanner, Bigbanner_id);
    const frost::Ref<BigBannermanager> self(this);
    // Handlers are attached before load is called, so that even a quick answer finds them. The Ref
    // is tested because the load can outlast this component.
    BigBannerView->loaded.attach([self] {
        if (!self) return;
        self->havebigbanner = true;
        self->BigBannerAvailableForHide = true;
        self->BigBannerView->hide();
        self->world().log().info("HandleAdLoaded event received");
    });
    attachBannerLogLines(*this, *BigBannerView);
    BigBannerView->load();
}

void BigBannermanager::ShowBigBanner() {
    if (BigBannerAvailableForHide) BigBannerView->show();
}

void BigBannermanager::HideBigBanner() {
    if (BigBannerAvailableForHide) BigBannerView->hide();
}

// The destroyed view is let go and the banner counts as unavailable, so
// that show, hide and a second destroy leave it alone.
void BigBannermanager::DistoryBigBanner() {
    // A view that is still loading is left alone too, since the flag rises only when the load has
    // finished.
    if (!BigBannerAvailableForHide) return;
    // havebigbanner is not cleared, so RequestBigBanner keeps returning early and no new view is
    // made.
    Isbigbannerdestroy = true;
    BigBannerAvailableForHide = false;
    // The destroy call must come before the reset, which gives up the pointer it needs.
    BigBannerView->destroy();
    BigBannerView.reset();
}
