/*
 * Requests take one of two paths. POST and GET build an HttpRequest for Run, whose routine sends
 * it, waits and ends in CompleteRequest; SendRequestASYNC hands asyncClient a URL and a callback
 * that ends in CompleteAsync. Both ends turn the transport result, status code and JSON body into
 * a ResponseData and pass it to the listener. If this component is gone by the time the reply
 * comes, the listener is not called.
 */
#include "foundation/net/HTTPClient.hpp"

#include <nlohmann/json.hpp>

#include "engine/net/Http.hpp"
#include "engine/net/UrlEncoding.hpp"
#include "foundation/utils/JSONRead.hpp"

namespace {
// Cancels the routine's request when the routine ends before the reply (object gone).
struct CancelOnExit {
  engine::Http* http;
  engine::HttpRequestId id;
  ~CancelOnExit() {
    if (id) http->Cancel(id);
  }
};
// Shared by the routine and the reply callback, so the callback has valid memory to write to even
// if the routine's frame has been destroyed.
struct PendingReply {
  bool done = false;
  engine::HttpResponse response;
};
}  // namespace

void HTTPClient::Awake() {
  if (useAsyncHttp) asyncClient = std::make_unique<engine::AsyncHttpClient>(gameObject().engine().http(), timeoutSeconds);
}

void HTTPClient::Log(const std::string& mess1, const std::string& mess2, const std::string& mess3) const {
  if (enableLog) print(mess1, mess2, mess3);
}

void HTTPClient::SendRequest(const std::string& method, const RequestData& requestData, RequestListener listener) {
  if (useAsyncHttp) SendRequestASYNC(method, requestData, std::move(listener));
  else SendRequestPOST(method, requestData, std::move(listener));
}

void HTTPClient::SendRequestPOST(const std::string& method, const RequestData& requestData, RequestListener listener) {
  const std::string address = host + method + ".php";
  Log("REQUEST: " + address, requestData.queryString(), "");
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Post;
  request.url = address;
  request.body = engine::FormEncode(requestData.fields());
  request.contentType = "application/x-www-form-urlencoded";
  request.timeoutSeconds = timeoutSeconds;
  Run(std::move(request), std::move(listener));
}

void HTTPClient::SendRequestGET(const std::string& method, const RequestData& requestData, RequestListener listener) {
  const std::string address = host + method + ".php?";
  Log("REQUEST: " + address, requestData.queryString(), "");
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Get;
  request.url = address + engine::FormEncode(requestData.fields());  // the log keeps the raw text
  request.timeoutSeconds = timeoutSeconds;
  Run(std::move(request), std::move(listener));
}

void HTTPClient::Run(engine::HttpRequest request, RequestListener listener) {
  StartRoutine(Exchange(engine::Handle<HTTPClient>(this), std::move(request), std::move(listener)));
}

// Static, with parameters taken by value: they live in the coroutine frame across the wait, and
// self can be tested afterwards where a plain this could dangle.
engine::Routine HTTPClient::Exchange(engine::Handle<HTTPClient> self, engine::HttpRequest request,
                                     RequestListener listener) {
  auto pending = std::make_shared<PendingReply>();
  engine::Http& http = self->gameObject().engine().http();
  CancelOnExit guard{&http, http.Send(request, engine::Handle<engine::Object>(self.Get()),
                                      [pending](const engine::HttpResponse& r) {
                                        pending->response = r;
                                        pending->done = true;
                                      })};
  engine::WaitUntil replied{[pending] { return pending->done; }};  // named: GCC 12 frees temporaries twice here
  co_await replied;
  // The reply is in, so the guard is disarmed; otherwise its destructor would cancel a request
  // that has already finished.
  guard.id = {};
  // The handle is read again because the component may have died during the wait.
  if (HTTPClient* client = self.Get()) client->CompleteRequest(pending->response, listener);
}

// The order of the tests matters: a transport error is settled before the status is looked at, and
// 400 before the wider range from 300 up. A success with an empty body skips parsing and delivers
// the default ResponseData.
void HTTPClient::CompleteRequest(const engine::HttpResponse& request, const RequestListener& listener) {
  Log("REQUEST RESPONSE: " + std::to_string(request.status), request.error, request.body);
  ResponseData reply;
  if (request.IsTransportError()) {
    reply.status = RequestStatus::NoConnection;
  } else if (request.status == 400) {
    reply.status = RequestStatus::BadRequest;
  } else if (request.status >= 300) {
    // Redirects are not followed, so a 3xx is as useless as any other error.
    reply.status = RequestStatus::ServerNotResponding;
  } else if (!request.body.empty()) {
    try {
      ParseJSONResponse(request.body, reply);
    } catch (const std::exception&) {
      // Parsing may have stored "data" before it failed on "result", so the half-filled reply is
      // replaced before the status is set.
      reply = ResponseData{};
      reply.status = RequestStatus::ServerNotResponding;
    }
  }
  // Called outside the try block, so an exception thrown by the listener is not mistaken for a bad
  // reply.
  listener(reply);
}

void HTTPClient::SendRequestASYNC(const std::string& method, const RequestData& requestData, RequestListener listener) {
  // Made on demand, so switching the transport on after creation does not drop requests.
  if (!asyncClient)
    asyncClient = std::make_unique<engine::AsyncHttpClient>(gameObject().engine().http(), timeoutSeconds);
  Log("REQUEST SENT: " + host + method, requestData.queryString(), "");
  const std::string address = host + method + ".php?" + engine::FormEncode(requestData.fields());
  engine::Handle<HTTPClient> self(this);
  asyncClient->Get(address, engine::Handle<engine::Object>(this),
                   [self, listener = std::move(listener)](const engine::HttpResponse& r) {
                     if (HTTPClient* client = self.Get()) client->CompleteAsync(r, listener);
                   });
}

// Differs from CompleteRequest in three ways: a transport error's text is put in data, 200 is the
// one status accepted as success (201 gives ServerNotResponding), and an empty body with 200 fails
// to parse and gives ServerNotResponding too.
void HTTPClient::CompleteAsync(const engine::HttpResponse& reply, const RequestListener& listener) {
  ResponseData response;
  std::string bodyRead;
  if (reply.IsTransportError()) {
    response.status = RequestStatus::NoConnection;
    response.data = reply.error;
  } else if (reply.status == 200) {
    bodyRead = reply.body;
    try {
      ParseJSONResponse(bodyRead, response);
    } catch (const std::exception&) {
      response = ResponseData{};
      response.status = RequestStatus::ServerNotResponding;
    }
  } else if (reply.status == 400) {
    response.status = RequestStatus::BadRequest;
  } else {
    response.status = RequestStatus::ServerNotResponding;
  }
  Log(std::string("REQUEST RESPONSE: ") + HTTPRequestStatusName(response.status), bodyRead, "");
  listener(response);
}

// {"result":"1","data":5} gives result 1 and data "5". Other keys are ignored, and valid JSON that
// is not an object leaves response unchanged, as does a missing key for its own field.
void HTTPClient::ParseJSONResponse(const std::string& jsonResponse, ResponseData& response) {
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(jsonResponse);
  if (!j.is_object()) return;
  for (const auto& [key, value] : j.items()) {
    if (key == "result") {
      // The service writes its verdict as 1, 1.0 or "1": all read as the integer 1.
      const bool number = value.is_number() || (value.is_string() && Utils::JSONRead::Parse(value.get<std::string>()).is_number());
      // A null "result" ends here as well, unlike a null "data", which is skipped and leaves the
      // field as it was.
      if (!number) throw std::runtime_error("result is no integer");
      response.result = Utils::JSONRead::ToInt(value);
    } else if (key == "data") {
      if (value.is_null()) continue;
      // A text as it is; any other value as its JSON text (5 gives "5").
      response.data = value.is_string() ? value.get<std::string>() : Utils::JSONRead::Dump(value);
    }
  }
}
