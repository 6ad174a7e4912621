/*
 * Forwards each ad operation to the AdsCallingManager found at start, and keeps no ad state of its
 * own. Until Start has run, or when the world holds no such object, the ad calls do nothing.
 * Loading the scene does not depend on it.
 */
#include "services/test_scene_ads_calling.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/scene/scene_loader.h"
#include "services/ads_calling_manager.h"

const frost::TypeInfo& TestSceneAdsCalling::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<TestSceneAdsCalling>("TestSceneAdsCalling")
                                            .field("adsCallingManager", &TestSceneAdsCalling::adsCallingManager)
                                            .operation("ShowAdds", &TestSceneAdsCalling::ShowAdds)
                                            .operation("ShowBigBanner", &TestSceneAdsCalling::ShowBigBanner)
                                            .operation("HideBigBanner", &TestSceneAdsCalling::HideBigBanner)
                                            .operation("ShowRewardedAd", &TestSceneAdsCalling::ShowRewardedAd)
                                            .operation("LoadGamePlay", &TestSceneAdsCalling::LoadGamePlay)
                                            .build();
    return type;
}

// Replaces whatever reference the scene gave the field, even with an empty one when nothing is
// found.
void TestSceneAdsCalling::Start() { adsCallingManager = world().findObjectOfType<AdsCallingManager>(); }

// The reference is tested on each call, here and in the three methods below, because the lookup
// may have found nothing.
void TestSceneAdsCalling::ShowAdds() {
    if (adsCallingManager) adsCallingManager->showAdds();
}

void TestSceneAdsCalling::ShowBigBanner() {
    if (adsCallingManager) adsCallingManager->ShowBigBanner();
}

void TestSceneAdsCalling::HideBigBanner() {
    if (adsCallingManager) adsCallingManager->HideBigBanner();
}

void TestSceneAdsCalling::ShowRewardedAd() {
    if (adsCallingManager) adsCallingManager->ShowRewardedAd();
}

// The scene is chosen by name, so the text has to match the scene's own.
void TestSceneAdsCalling::LoadGamePlay() { frost::SceneLoader::load("GamePlay"); }
