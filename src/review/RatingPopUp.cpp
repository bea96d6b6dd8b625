/*
 * Builds the rating pop-up from its templates and takes it apart again by tag. Opening runs
 * createPiece for the panel and then for the stars, each time under the canvas looked up by name.
 * Removal and lookup share shownWithTag, which passes over objects already due for destruction, so
 * a caller can destroy a star and make its replacement in the same frame.
 */
#include "review/RatingPopUp.h"

#include "app/LocalizationController.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "review/StoreReviewManager.h"

namespace trainride {

void RatingPopUpTemplates::bind(engine::Binder& b) {
    b.field("review_j", review_j);
    b.field("review_e", review_e);
    b.field("hoshi_01", hoshi_01);
    b.field("hoshi_02", hoshi_02);
    b.field("hoshi_03", hoshi_03);
    b.field("hoshi_04", hoshi_04);
    b.field("hoshi_05", hoshi_05);
}

bool RatingPopUpTemplates::open(engine::Scene& scene) const {
    const bool japanese = sceneIsJapanese(scene);
    open(scene, japanese ? review_j : review_e);
    return japanese;
}

void RatingPopUpTemplates::open(engine::Scene& scene, const engine::TemplateRef& panel) const {
    createPiece(scene, panel);
    for (const engine::TemplateRef* star : {&hoshi_01, &hoshi_02, &hoshi_03, &hoshi_04, &hoshi_05})
        createPiece(scene, *star);
}

engine::GameObject& reviewCanvasOf(const engine::Scene& scene) { return scene.objectNamed("Canvas"); }

engine::GameObject& createPiece(engine::Scene& scene, const engine::TemplateRef& piece) {
    return scene.instantiate(piece, reviewCanvasOf(scene));
}

engine::GameObject* shownWithTag(const engine::Scene& scene, std::string_view tag) {
    engine::GameObject* first = scene.findWithTag(tag);
    // The scan below runs only when the first hit is on its way out, as when hoshi_1 was destroyed
    // and a new hoshi_1 made in the same frame.
    if (!first || !first->destroyPending()) return first;
    for (const auto& o : scene.objects())
        if (o->tag() == tag && o->activeInHierarchy() && !o->destroyPending()) return o.get();
    return nullptr;
}

void removeTag(engine::Scene& scene, std::string_view tag) {
    // Takes away one object per call; a tag nobody shows is no error, so callers may remove pieces
    // without checking first.
    if (engine::GameObject* found = shownWithTag(scene, tag)) scene.destroy(*found);
}

void removeStars(engine::Scene& scene) {
    for (std::string_view tag : kStarTags) removeTag(scene, tag);
}

bool pieceIsGoing(const engine::Component& piece) { return piece.gameObject().destroyPending(); }

StoreReviewManager& reviewManagerOf(const engine::Scene& scene) {
    return scene.objectNamed("StoreReviewManager").component<StoreReviewManager>();
}

}  // namespace trainride
