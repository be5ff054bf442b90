#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/preview/PreviewRequest.h"
#include "host/preview/PreviewResponse.h"

// Who may use the preview: the user's own pages and programs, not a page
// of another site the user's browser happens to show. A request is refused
//  - 403 unless its Host names the server by a loopback name or address
//    (or a name it listens at) with its port: a page of another site whose
//    name was made to point at loopback (DNS rebinding) names that site;
//  - 403 when its Origin, which a browser sends with a page's requests, is
//    another than the server's own;
//  - 401 without the server's token, when it has one: in the query as
//    ?token=, as "Authorization: Bearer", or in the cookie the server sets
//    when a page is loaded with ?token=;
//  - 415 when a POST's body is not application/json: a browser sends a
//    page's request of another type to another site without asking it
//    first (a "simple request"), but asks before sending JSON, and the
//    server never agrees.
// Socket-free, so that it is tested and fuzzed alone.
class RequestGuard
{
public:
  // How the server is reached.
  struct Served
  {
    int port = 0;
    // What else a Host may name besides loopback: the address the server
    // listens at, and when it listens at every address this machine's name.
    std::vector<std::string> names;
    // Whether any IP address is a name of the server (it listens at all of
    // them): an address, unlike a name, cannot be made to point elsewhere.
    bool everyAddress = false;
    // What every request must show; none is asked when empty.
    std::string token;
  };

  struct Verdict
  {
    // Why the request is refused; nothing when admitted.
    std::optional<PreviewResponse> refusal;
    // A Set-Cookie value that keeps a token given in the query, else empty.
    std::string cookie;
  };

  explicit RequestGuard(Served served);

  // Admits `request` or refuses it; takes the token out of its query.
  Verdict Admit(PreviewRequest& request) const;

  // A token no one can guess: 128 bits from the system's random source, in hex.
  static std::string RandomToken();
  // The cookie that keeps the token of the server at `port`: one per port,
  // as cookies are shared by every port of a host.
  static std::string CookieName(int port);

private:
  std::optional<PreviewResponse> HostRefusal(const PreviewRequest& request) const;
  std::optional<PreviewResponse> TokenRefusal(const PreviewRequest& request, bool inQuery) const;
  bool IsServerName(std::string_view name) const;
  bool IsToken(std::string_view shown) const;

  Served fServed;
};
