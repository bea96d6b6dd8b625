#pragma once
// The simulated ads as the window shows them: a banner strip along the
// bottom of the screen while one is showing, and a rewarded video as a panel
// over everything with a countdown and a big close control.
//
// A finger that goes down on the video (or on the banner) belongs to it
// until it lifts: the game underneath never sees it. Nothing here opens a
// link, whatever a child taps.
#include "platform/Camera.h"
#include "platform/Picture.h"
#include "platform/sdl/Geometry.h"

#include <string>

namespace engine {

class SceneRenderer;
class SimulatedAds;

// Areas in screen pixels, x from the left and y from the bottom, as the
// pointer counts them.
Rect bannerArea(ScreenSize screen);
Rect videoCloseArea(ScreenSize screen);

class AdsOverlay {
public:
    explicit AdsOverlay(SimulatedAds& ads);

    enum class Owner { Game, Video, Banner };
    // Who a press at this position belongs to.
    Owner pressAt(float x, float y, ScreenSize screen) const;
    // The end of a press the overlay owns: lifting on the close control,
    // having pressed on it, closes the video.
    void releaseAt(Owner owner, float downX, float downY, float upX, float upY, ScreenSize screen);

    bool videoShowing() const;
    void draw(SceneRenderer& renderer, ScreenSize screen);

private:
    void drawBanner(SceneRenderer& renderer, ScreenSize screen);
    void drawVideo(SceneRenderer& renderer, ScreenSize screen);

    SimulatedAds& ads_;
    PictureDesc square_;      // a unit square, stretched over areas
    PictureDesc bannerCard_;  // the placeholder ad in the middle of the strip
    PictureDesc videoCard_;   // the placeholder video
    PictureDesc closeControl_;
    PictureDesc countdownDisc_;
    PictureDesc rewardStar_;
};

}  // namespace engine
