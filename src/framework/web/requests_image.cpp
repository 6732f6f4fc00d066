/*
 * Downloads an image through `Get` and decodes its body into a texture, so headers and bearer
 * renewal work as for other requests.
 */
#include "engine/render/texture.h"
#include "framework/web/requests.h"

namespace Tessaro::Web {

Task<WebRequest> Requests::Image(std::string uri, bool nonReadable, HeaderList header, HttpProgress progress) {
    WebRequest request = co_await Get(std::move(uri), std::move(header), std::move(progress));
    if (!Success(request)) co_return request;
    try {
        request.texture = co_await Texture::Decode(request.body);
        if (nonReadable) request.texture->MakeNonReadable();
    } catch (const std::exception& error) {
        // A decoding exception ends up in the result, and the task completes normally.
        request.result = HttpResult::DataProcessingError;
        request.error = error.what();
    }
    co_return request;
}

}  // namespace Tessaro::Web
