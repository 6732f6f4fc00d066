/*
 * Feeds a scroll list from a registry of experiences and opens the one on which the list snaps.
 * Run filters the registry, subscribes once and reloads the list, which then asks this object for
 * the number, size and view of its cells. A press or a reset only moves the list; the selection
 * itself is made when the scroller reports the snap. The registry, the selected experience and its
 * index are shared by these steps, so Run has to come before anything that reads the entries.
 */
#include "experiences/carousel/backgrounds_scroller_controller.h"

#include "core/app_run.h"
#include "core/log.h"
#include "experiences/carousel/background_cell_view.h"
#include "platform/device/haptics.h"

namespace Vorn::Experiences {
namespace {

constexpr float kCellWidth = 66;
constexpr float kLookAhead = 1000;
constexpr float kJumpSeconds = 0.35f;
// The scene's name is appended: for a scene "beach" the event gets "experiences/empty=beach".
constexpr const char* kSceneReplacement = "experiences/empty=";
constexpr const char* kBuiltInOutfit = "default_0";

}  // namespace

using Controller = BackgroundsScrollerController;

MIRRORLING_REGISTER(BackgroundsScrollerController);

void Controller::Describe(Type<Controller>& type) {
    type.Field("vendorChangedEvent", &Controller::vendorChangedEvent);
    type.Field("vendorContentCheckEvent", &Controller::vendorContentCheckEvent);
    type.Field("vendorContentSettings", &Controller::vendorContentSettings);
    type.Field("scroller", &Controller::scroller).Field("cellViewTemplate", &Controller::cellViewTemplate);
    type.Field("pressed", &Controller::pressed).Field("selectGarmentAll", &Controller::selectGarmentAll);
    type.Field("selectGarmentTorso", &Controller::selectGarmentTorso);
    type.Field("selectGarmentLegs", &Controller::selectGarmentLegs);
    type.Field("onSelectBackground", &Controller::onSelectBackground);
    type.Method("Run", &Controller::Run).Method("Reset", &Controller::Reset);
    type.Method("ResetWithWait", &Controller::ResetWithWait);
    type.Method("ResetIfNotSelected", &Controller::ResetIfNotSelected);
}

void Controller::Run(Ref<BackgroundSettingsRegistry> registry) {
    // Has to be read before the registry is stored below, since the stored registry is what marks
    // a later run.
    const bool isFirstRun = !_data;
    const bool filters = vendorChangedEvent && vendorContentCheckEvent;
    _data = std::move(registry);
    // Done before the reload, so that the list never counts the entries that are filtered out
    // here.
    if (filters) FilterData(vendorChangedEvent->Last());
    // Later runs only replace the data; subscribing again would handle each event twice.
    if (isFirstRun) {
        if (filters) vendorChangedEvent->OnEvent.Add(this, &Controller::OnVendorChanged);
        pressed->OnEvent.Add(this, &Controller::SnapToButton);
        scroller->onSnapped.Add(this, &Controller::OnSelectBackground);
        scroller->onScrolled.Add(this, [this] { scroller->RefreshCells(); });
        scroller->onCellVisibilityChanged.Add(this, &Controller::OnCellVisibilityChanged);
    }
    scroller->SetLookAhead(kLookAhead, kLookAhead);
    scroller->SetSource(this);
    scroller->Reload();
}

Routine<> Controller::ResetWithWait() {
    // Lets a reset be asked for before Run; it is carried out once the registry has come.
    co_await WaitWhile([this] { return !_data; });
    SnapToButton(0);
}

void Controller::ResetIfNotSelected() {
    // The index is 0 both before any selection and while the first experience is selected, so this
    // resets in either case.
    if (_currentCell == 0) Reset();
}

// An experience stays only if its name is among the listed ids and its setting for this vendor is
// there and active. An unlisted one is logged and dropped.
void Controller::FilterData(const std::optional<std::string>& vendor) {
    const auto& listed = vendorContentSettings->Experiences();
    std::vector<Ref<BackgroundsSettings>> kept;
    for (const Ref<BackgroundsSettings>& experience : _data->Entries()) {
        const auto content = std::ranges::find(listed, experience->Name(), &Customization::ContentSettings::id);
        if (content == listed.end()) {
            Log::Message("Can't find scene with anme:{}", experience->Name());
        } else if (const auto setting = content->GetContent(vendor); setting && setting->isActive) {
            kept.push_back(experience);
        }
    }
    _data->SetEntries(kept);
}

void Controller::OnVendorChanged() {
    const int countBefore = GetNumberOfCells();
    FilterData(vendorChangedEvent->Last());
    // Filtering only removes entries, so an equal count means the same list, and the carousel can
    // stay where it is.
    if (GetNumberOfCells() == countBefore) return;

    scroller->Reload();
    // Before the first selection there is no place to return to.
    if (!_selected) return;
    const auto entries = _data->Entries();
    const auto stillListed = std::find(entries.begin(), entries.end(), _selected.Get());
    // The index may have shifted: if the selected experience was at 3 and one before it was
    // removed, it is now at 2. If it was removed itself, the first one is taken.
    SnapToButton(stillListed == entries.end() ? 0 : static_cast<int>(stillListed - entries.begin()));
}

void Controller::SnapToButton(int dataIndex) {
    scroller->JumpAndSnap(dataIndex, ScrollTween::EaseOutQuad, kJumpSeconds);
    scroller->RefreshCells();
}

float Controller::GetCellViewSize(int) {
    return kCellWidth;
}

ScrollCell& Controller::GetCellView(ScrollList& list, int dataIndex) {
    return list.TakeCell(*cellViewTemplate, dataIndex);
}

void Controller::OnCellVisibilityChanged(ScrollCell* cell) {
    // The template has to hold a BackgroundCellView; with another kind of cell the cast throws.
    auto& view = dynamic_cast<BackgroundCellView&>(*cell);
    if (view.IsShown()) {
        view.SetData(_data->Entries().at(view.DataIndex()));
    } else {
        // A hidden cell lets go of its preview, and of a filling that hasn't happened yet.
        view.ClearImage();
    }
}

void Controller::OnSelectBackground(int dataIndex) {
    Service<Haptics>().SelectionTick();
    _currentCell = dataIndex;
    // The experience is kept besides its index, because filtering can change the index.
    _selected = _data->Entries().at(dataIndex);
    onSelectBackground.Invoke(kSceneReplacement + _selected->sceneInProject);
    PutOnOutfit(*_selected);
}

// A one-piece garment wins over a pair. A top without a bottom, or the reverse, isn't enough and
// gives the built-in outfit.
void Controller::PutOnOutfit(const BackgroundsSettings& experience) {
    if (!experience.allGarmentModel.empty()) {
        selectGarmentAll->Invoke(experience.allGarmentModel);
    } else if (!experience.topGarmentModel.empty() && !experience.bottomGarmentModel.empty()) {
        selectGarmentTorso->Invoke(experience.topGarmentModel);
        selectGarmentLegs->Invoke(experience.bottomGarmentModel);
    } else {
        selectGarmentAll->Invoke(kBuiltInOutfit);
    }
}

}  // namespace Vorn::Experiences
