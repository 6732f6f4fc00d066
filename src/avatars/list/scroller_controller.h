#pragma once

#include "avatars/avatar_events.h"
#include "avatars/list/cell_view.h"
#include "backend/channels.h"
#include "core/ordered_map.h"

namespace Mirrorling {

/// The carousel of avatars. It learns of them only from the created channels, and selects the one that comes to rest in
/// the centre. Its object carries an animator with the groups "Appear" and "Hide".
class ScrollerController final : public SceneComponent, public ScrollListSource {
public:
    using Entry = std::shared_ptr<AvatarCellData>;

    static void Describe(Type<ScrollerController>& type);

    /// Those in progress, the linked ones and the user's own, each newest first; then the embedded avatar.
    const std::vector<Entry>& OrderedData() const { return _orderedData; }
    /// Reloads and selects again two frames from now, so that a burst of changes costs one reload.
    void RequestReload() { _refreshRequested = kFramesBeforeReload; }

    int GetNumberOfCells() override { return static_cast<int>(_orderedData.size()); }
    float GetCellViewSize(int dataIndex) override;
    ScrollCell& GetCellView(ScrollList& list, int dataIndex) override;

private:
    using AvatarState = AvatarCellData::AvatarState;

    static constexpr int kFramesBeforeReload = 2, kIdle = -2;

    void OnStart() override;
    void OnUpdate() override;

    void Show(const std::string& menuId);
    void Hide(const std::string& menuId);

    void AddConfig(Ref<AvatarConfiguration> config);
    void AddTransformToData(Ref<Transform> transform);
    void AddGltfAndFinish(Ref<GltfCustomAsset> asset);
    Routine<> RemoveButton(Ref<AvatarConfiguration> config);
    void OnAllAvatarsLoaded(Ref<AvatarConfiguration> config);

    void ProcessingButton(const std::string& avatarId) { ChangeButtonState(avatarId, AvatarState::Processing); }
    void FailButton(const std::string& avatarId) { ChangeButtonState(avatarId, AvatarState::Fail); }
    void OnAvatarProcessed(const std::string& avatarId);
    void ChangeButtonState(const std::string& avatarId, AvatarState state);

    void ReloadScroller(float position);
    void BuildOrder();
    ScanMetaData* GetScanFromData(const AvatarConfiguration* config) const;
    Entry EntryAt(int dataIndex) const;
    /// -1 for an entry that the list doesn't show yet.
    int IndexOf(const Entry& entry) const;
    void OnCellVisibilityChanged(ScrollCell* cell);

    void SnapToButton(int dataIndex);
    /// What to select while nothing is.
    Entry FirstChoice() const;
    void SelectAfterReload();
    void OnSelectAvatar(Entry entry);

    Ref<ScrollList> scroller;
    Ref<ObjectTemplate> cellViewTemplate;
    bool preloadCells = false;
    Ref<ServerObjectEvent> server;
    Ref<StringTwoStateEvent> menuAppearance;
    Ref<AvatarConfigurationCreatedEvent> createAvatarConfiguration;
    Ref<AvatarTransformCreatedEvent> createAvatarTransform;
    Ref<AvatarGltfCreatedEvent> createAvatarGltf;
    Ref<StringTwoStateEvent> uploadAvatarEvent, processingAvatarEvent;
    Ref<StringObjectEvent> processingFailsEvent;
    Ref<AllAvatarsLoadedEvent> _allAvatarsLoadedEvent;
    Ref<PressScrollButtonEvent> pressed;
    Ref<AvatarConfigurationSelectEvent> selectAvatarConfig;
    Ref<AvatarTransformSelectEvent> selectAvatarTransform;
    Ref<AvatarGltfSelectEvent> selectAvatarGltf;
    Ref<Texture> defaultPreview;

    OrderedMap<std::string, Entry> _data;  // by avatar id
    std::vector<Entry> _orderedData;
    Entry _currentCell, _lastCreatedCell;
    bool _select = false;  // the entry being created becomes the current one
    int _refreshRequested = kIdle;
};

}  // namespace Mirrorling
