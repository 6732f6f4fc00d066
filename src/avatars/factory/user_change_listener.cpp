/*
 * Passes each event of the user channel on to onUserChanged, without its payload, from the start
 * of the component onwards.
 */
#include "avatars/factory/user_change_listener.h"

namespace Mirrorling {

MIRRORLING_REGISTER(UserChangeListener);

void UserChangeListener::Describe(Type<UserChangeListener>& type) {
    type.Field("user", &UserChangeListener::user).Field("onUserChanged", &UserChangeListener::onUserChanged);
}

void UserChangeListener::OnStart() {
    user->OnEvent.Add(this, [this] { onUserChanged(); });
}

}  // namespace Mirrorling
