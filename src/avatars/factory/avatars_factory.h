#pragma once

#include <set>

#include "avatars/factory/linked_avatars_event.h"
#include "avatars/factory/self_fabricate.h"

namespace Mirrorling {

/// Makes an inactive object below its own for each avatar of the signed-in user, and announces it on the created
/// channels. It keeps only their ids: an avatar that is created again, as a finished scan is, has two objects. When no
/// sign-in comes it offers the embedded avatars alone; while the backend gives no list, it offers them and asks again.
class AvatarsFactory final : public SceneComponent {
public:
    static void Describe(Type<AvatarsFactory>& type);

    /// With a token it opens another user's avatar. Empty for the embedded avatar and for one the backend doesn't know.
    Routine<Ref<AvatarConfiguration>> CreateAvatarAsync(std::string avatarId, std::string token = {});
    /// Reads the avatar's scan again and makes a new object for it.
    Routine<> UpdateAvatarAsync(std::string avatarId);

private:
    void OnStart() override;

    /// How an attempt to make an avatar went.
    struct Creation {
        Ref<AvatarConfiguration> config;
        /// A request on the way failed or had a reply that can't be read: without `config`, the avatar may be there.
        bool unanswered = false;
    };
    enum class Outcome { Made, Refused, Abandoned };

    void CreateAvatar(const std::string& avatarId) { CreateUntilMade(avatarId, {}, false, false); }
    void UpdateAvatar(const std::string& avatarId) { UpdateAvatarAsync(avatarId); }
    /// A sign-in ends the wait, as it reloads the stage.
    Routine<> FallBackOnEmbedded();
    Routine<> Populate();
    /// Whether the user's avatars are known and this one is not among them.
    bool WasMissed(const std::string& avatarId) const;
    Routine<> CreateAllAvatars();
    Routine<> FastCreateLastSelected();
    void CreateEmbeddedAvatars();
    /// Only enters the avatars of the waiting links among the user's; they get their objects with the others. A link
    /// whose avatar can't be had yet is told of and opened again later.
    Routine<> OnAvatarDeepLinkedTask();
    void OnAvatarDeepLinked(const std::string& avatarIdAndToken);
    /// A link waits until its avatar is made (which marks it handled) or the backend refuses it.
    Routine<> OpenLink(LinkedAvatarsEvent::Link link, bool failedOnce);
    void MarkLinksHandled(const std::string& avatarId);

    Routine<Creation> MakeAvatar(std::string avatarId, std::string token);
    /// While the avatar's record can't be had, asks again as for the list: until it is made (here or by another path),
    /// the backend refuses it, or the account changes. After `triedOnce` it waits before the first attempt. With `tell`
    /// the first failure is told on `avatarFails`.
    Routine<Outcome> CreateUntilMade(std::string avatarId, std::string token, bool triedOnce, bool tell);
    /// Whether a look-up went unanswered or had a reply that can't be read.
    Routine<bool> ResolveUrls(std::string avatarId, std::string token);
    /// Acts on the scan's status, and gives the model's URL when it is ready.
    std::string TakeUpScan(const std::string& avatarId, VornAvatar& avatar);
    /// The importer of a ready avatar's model whose address couldn't be had before, or null while it still can't.
    Routine<Ref<AvatarGltfImport>> FindImporter(std::string avatarId, std::string token);
    /// Shares the importer of an object made before for the same address.
    Ref<AvatarGltfImport> MakeImporter(std::shared_ptr<VornAvatar> avatar, const std::string& url) const;
    Ref<GltfCustomAsset> CreateObject(const std::string& avatarId, std::shared_ptr<VornAvatar> avatar,
                                      const std::string& url);

    IUserAvatarApi& Api() const { return server->Last()->UserAvatar(); }
    const std::string& UserId() const { return user->Last()->UserId(); }

    Ref<ServerObjectEvent> server;
    Ref<ServerUserConfigurationObjectEvent> user;
    bool singleAvatar = false;
    /// Gives all avatars their format. With `singleAvatar` it is the configuration of the one avatar.
    Ref<AvatarConfiguration> _avatarConfiguration;
    Ref<StringTwoStateEvent> avatarUpload, avatarProcessing;
    Ref<LinkedAvatarsEvent> avatarDeepLinked;
    /// Raised with the id of a linked avatar that can't be had, for the banner's failure text.
    Ref<StringObjectEvent> avatarFails;
    Ref<AvatarConfigurationSelectEvent> avatarConfigSelect;
    Ref<AvatarConfigurationCreatedEvent> avatarConfigurationCreatedEvent;
    Ref<AvatarTransformCreatedEvent> avatarTransformCreatedEvent;
    Ref<AvatarGltfCreatedEvent> avatarGltfCreatedEvent;
    std::vector<Ref<SelfFabricate>> embeddedAvatars;

    bool _embeddedCreated = false;
    std::set<std::string> _created;  // the avatars whose objects this stage has made
};

}  // namespace Mirrorling
