#pragma once
// The pieces of the star rating pop-up, shared by everyone who opens or
// closes it. The pop-up is not one object but several laid side by side on
// the canvas: the panel (tag "review", carrying the close and the
// already-reviewed buttons), five stars (each tagged by its place and
// whether it is filled, "hoshi_01" ... "hoshi_05" empty, "hoshi_1" ...
// "hoshi_5" filled) and, after a low rating, the rate button ("RATE_btn").
// Each piece is found again by its tag.
#include "platform/Binder.h"
#include "platform/Refs.h"

#include <array>
#include <string_view>

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace trainride {

class StoreReviewManager;

inline constexpr std::string_view kReviewPanelTag = "review";
inline constexpr std::string_view kRateButtonTag = "RATE_btn";
inline constexpr std::string_view kStarButtonTag = "star_btn";
// Filled stars first, then empty ones: the order the pop-up's buttons take
// them away in.
inline constexpr std::array<std::string_view, 10> kStarTags = {
    "hoshi_1", "hoshi_2", "hoshi_3", "hoshi_4", "hoshi_5", "hoshi_01", "hoshi_02", "hoshi_03", "hoshi_04", "hoshi_05"};

// The templates that open the pop-up at rating 0: the panel in both
// languages and the five empty stars, under their own field names.
struct RatingPopUpTemplates {
    engine::TemplateRef review_j;
    engine::TemplateRef review_e;
    engine::TemplateRef hoshi_01;
    engine::TemplateRef hoshi_02;
    engine::TemplateRef hoshi_03;
    engine::TemplateRef hoshi_04;
    engine::TemplateRef hoshi_05;

    void bind(engine::Binder& b);
    // The panel in the player's language, then the five empty stars, each
    // under the canvas found by name. Returns whether the panel was Japanese.
    bool open(engine::Scene& scene) const;
    // The same with the panel the caller chose.
    void open(engine::Scene& scene, const engine::TemplateRef& panel) const;
};

// The canvas the pop-up's pieces go under, found by name when they are made.
engine::GameObject& reviewCanvasOf(const engine::Scene& scene);
// Instantiates a piece under the canvas found by name.
engine::GameObject& createPiece(engine::Scene& scene, const engine::TemplateRef& piece);
// The first object with the tag that is on the screen and staying there. A
// piece taken away earlier in the same frame can still be found by its tag
// until the frame ends, but it no longer counts: two taps before a frame
// ends then still leave one star in each place.
engine::GameObject* shownWithTag(const engine::Scene& scene, std::string_view tag);
// Destroys the first shown object with the tag, if there is one.
void removeTag(engine::Scene& scene, std::string_view tag);
// The ten star tags, filled ones first.
void removeStars(engine::Scene& scene);
// A piece already on its way out (tapped twice before the frame ended)
// takes no more taps, so one piece never opens a link or records twice.
bool pieceIsGoing(const engine::Component& piece);

// The review manager on "StoreReviewManager".
StoreReviewManager& reviewManagerOf(const engine::Scene& scene);

}  // namespace trainride
