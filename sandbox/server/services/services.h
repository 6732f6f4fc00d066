/*
 * Gathers the route registration of the services declared here behind one call, so that whoever
 * builds the router needs only AddAllRoutes. The functions run in the order listed there, and a
 * new service needs both a declaration and a call placed before the static files.
 */
#pragma once

namespace Sandbox {

class Router;

void AddIdentityRoutes(Router& router);
void AddUserRoutes(Router& router);
void AddAvatarRoutes(Router& router);
void AddScanRoutes(Router& router);
void AddExportRoutes(Router& router);
void AddAssetRoutes(Router& router);
void AddObjectStoreRoutes(Router& router);
void AddPushRoutes(Router& router);
void AddCloudRoutes(Router& router);
void AddControlRoutes(Router& router);
void AddStaticFileRoutes(Router& router);

inline void AddAllRoutes(Router& router) {
    AddIdentityRoutes(router);
    AddUserRoutes(router);
    AddAvatarRoutes(router);
    AddScanRoutes(router);
    AddExportRoutes(router);
    AddAssetRoutes(router);
    AddObjectStoreRoutes(router);
    AddPushRoutes(router);
    AddCloudRoutes(router);
    AddControlRoutes(router);
    AddStaticFileRoutes(router);  // last: it takes every GET that is left
}

}  // namespace Sandbox
