#pragma once
// The network alert: shown once when the device loses its network and
// removed when the network comes back. It is not shown a second time in the
// same offline period, even when something else has removed it meanwhile.
#include "platform/Component.h"

namespace trainride {

class NetCheckScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "NetCheckScript";

    engine::ObjectRef canvas;
    engine::TemplateRef netAlt;
    int ikkai = 0;

    void bind(engine::Binder& b) override;
    void onFrame() override;

    void CheckNetworkState();
};

}  // namespace trainride
