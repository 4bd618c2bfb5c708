#pragma once
// The game-service client: a request names a service method, its fields go to host + method
// + ".php", and the JSON reply ({"result": int, "data": text}) reaches the listener later on
// the main thread. Nothing is thrown to the caller: every outcome arrives as a status.
// By default each request is a form POST in a routine of this component; with useAsyncHttp
// each is a GET through one long-lived client object.
#include <memory>
#include <string>

#include "engine/net/AsyncHttpClient.hpp"
#include "engine/net/HttpRequest.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/net/HTTPRequestData.hpp"
#include "foundation/net/HTTPRequestListener.hpp"
#include "foundation/net/HTTPResponseData.hpp"

class HTTPClient : public MegaBehavior {
 public:
  using RequestData = HTTPRequestData;
  using ResponseData = HTTPResponseData;
  using RequestStatus = HTTPRequestStatus;
  using RequestListener = HTTPRequestListener;

  std::string host = "https://service.valdra.game/valdra/";
  int timeoutSeconds = 30;
  bool enableLog = true;
  bool useAsyncHttp = false;
  std::unique_ptr<engine::AsyncHttpClient> asyncClient;

  void SendRequest(const std::string& method, const RequestData& requestData, RequestListener listener);
  void SendRequestPOST(const std::string& method, const RequestData& requestData, RequestListener listener);
  void SendRequestGET(const std::string& method, const RequestData& requestData, RequestListener listener);
  void SendRequestASYNC(const std::string& method, const RequestData& requestData, RequestListener listener);

  void CompleteRequest(const engine::HttpResponse& request, const RequestListener& listener);
  // "result" as an integer value (1, 1.0 and "1" give 1), "data" as a text value (5 gives "5").
  // Throws on a text that is no JSON or a "result" that holds no number.
  static void ParseJSONResponse(const std::string& jsonResponse, ResponseData& response);

  void Log(const std::string& mess1, const std::string& mess2, const std::string& mess3) const;

 protected:
  void Awake() override;

 private:
  void Run(engine::HttpRequest request, RequestListener listener);
  void CompleteAsync(const engine::HttpResponse& reply, const RequestListener& listener);
  static engine::Routine Exchange(engine::Handle<HTTPClient> self, engine::HttpRequest request,
                                  RequestListener listener);
};
