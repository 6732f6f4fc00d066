#include "engine/ui/label.h"
#include "experiences/sharing/share_events.h"
#include "ui/widgets/links.h"

namespace Vorn::Recorder {

/// On a rich label whose link ids are indexes into `ProLink`: shares the text of a tapped link.
class RichTextLinkCopy final : public SceneComponent, public PressHandler {
public:
    static void Describe(Type<RichTextLinkCopy>& type) {
        type.Field("ProLink", &RichTextLinkCopy::ProLink).Field("_shareEvents", &RichTextLinkCopy::_shareEvents);
    }

    void OnPointerClick(const PointerEvent& event) override {
        const auto index = LinkIndexAt(*GetComponent<Label>(), event.position, ProLink.size());
        if (index) _shareEvents->ShareTextInvoke(ProLink[*index]);
    }

private:
    std::vector<std::string> ProLink;
    Ref<ShareEvents> _shareEvents;
};

MIRRORLING_REGISTER(RichTextLinkCopy);

}  // namespace Vorn::Recorder
