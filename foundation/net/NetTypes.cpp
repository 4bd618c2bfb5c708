/*
 * Registers HTTPClient with the type registry and ties its host, timeout, logging and async
 * members to the names content uses.
 */
#include "foundation/net/NetTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/net/HTTPClient.hpp"

void RegisterNetTypes(engine::TypeRegistry& types) {
  types.Register<HTTPClient>("HTTPClient")
      .Field("host", &HTTPClient::host)
      .Field("timeoutSeconds", &HTTPClient::timeoutSeconds)
      .Field("enableLog", &HTTPClient::enableLog)
      .Field("useAsyncHttp", &HTTPClient::useAsyncHttp);
}
