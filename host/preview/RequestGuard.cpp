/*
 * Decides, before a request's body is read, whether the request may reach the API. Admit checks in
 * order: the Host header must name this server and its port, and an Origin header, when there is
 * one, must match the Host; then the token must be shown in the query, in a Bearer header or in
 * the port's cookie; last, a POST must carry JSON. The first check that fails gives the refusal. A
 * token shown in the query is removed from the query and answered with a cookie, so later requests
 * from the page get in without it.
 */
#include "host/preview/RequestGuard.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>

namespace {

constexpr int kDefaultHttpPort = 80;
constexpr const char* kTokenParameter = "token";

// A host and port as a Host header or an origin gives them.
struct Authority
{
  std::string name;
  int port = kDefaultHttpPort;
};

std::string LowerCase(std::string_view text)
{
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char character) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  });
  return lower;
}

std::string_view Trimmed(std::string_view text)
{
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  // A text of blanks alone gives an empty view.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "name", "name:port", "[v6 address]" or "[v6 address]:port"; nothing for
// any other text. A name's one trailing dot says the same name.
std::optional<Authority> AuthorityOf(std::string_view text)
{
  std::string_view name;
  std::string_view rest;
  // A bracketed name keeps its colons. "[::1]:8640" gives "::1" and 8640, and "Localhost.:80"
  // gives "localhost" and 80.
  if (text.starts_with('['))
  {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
      return std::nullopt;
    name = text.substr(1, close - 1);
    rest = text.substr(close + 1);
  }
  else
  {
    const std::size_t colon = text.find(':');
    name = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
  }
  if (name.ends_with('.'))
    name.remove_suffix(1);
  if (name.empty())
    return std::nullopt;
  Authority authority{LowerCase(name)};
  // No port, or a bare colon as in "host:", means port 80.
  if (rest.empty() || rest == ":")
    return authority;
  constexpr int kLargestPort = 65535;
  const std::string_view digits = rest.substr(1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), authority.port);
  if (!rest.starts_with(':') || error != std::errc() || end != digits.data() + digits.size() ||
      !std::isdigit(static_cast<unsigned char>(digits.front())) || authority.port > kLargestPort)
    return std::nullopt;
  return authority;
}

// The bytes of an IPv4 or IPv6 address written as text, with its family.
struct Address
{
  int family = 0;
  std::array<unsigned char, 16> bytes{};
};

std::optional<Address> AddressOf(const std::string& text)
{
  Address address;
  // IPv4 is tried first, then IPv6; a host name that is not an address text gives nothing.
  for (const int family : {AF_INET, AF_INET6})
    if (::inet_pton(family, text.c_str(), address.bytes.data()) == 1)
    {
      address.family = family;
      return address;
    }
  return std::nullopt;
}

bool IsLoopback(const std::string& name)
{
  // Names reach here lower-cased, so "LOCALHOST" matches too.
  if (name == "localhost")
    return true;
  const std::optional<Address> address = AddressOf(name);
  if (!address)
    return false;
  constexpr unsigned char kLoopbackNetwork = 127;
  if (address->family == AF_INET)
    return address->bytes[0] == kLoopbackNetwork;
  constexpr std::array<unsigned char, 16> kLoopbackV6{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  constexpr std::array<unsigned char, 12> kMappedV4{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  // An IPv6 name is loopback when it is ::1, or a mapped IPv4 address in 127, such as
  // ::ffff:127.0.0.1.
  return address->bytes == kLoopbackV6 ||
         (std::equal(kMappedV4.begin(), kMappedV4.end(), address->bytes.begin()) &&
          address->bytes[kMappedV4.size()] == kLoopbackNetwork);
}

// Two names of one host: the same text, or the same address however written.
bool SameName(const std::string& one, const std::string& other)
{
  if (one == other)
    return true;
  const std::optional<Address> first = AddressOf(one);
  const std::optional<Address> second = AddressOf(other);
  // "::1" and "0:0:0:0:0:0:0:1" are one host; a name and an address are never the same host here.
  return first && second && first->family == second->family && first->bytes == second->bytes;
}

// The one value of a header; nothing when it is missing, an empty text
// when it is given more than once, which no browser does.
std::optional<std::string> OnlyHeader(const PreviewRequest& request, const std::string& name)
{
  const auto [first, last] = request.headers.equal_range(name);
  if (first == last)
    return std::nullopt;
  // A repeated header yields an empty text. That text parses as no authority and matches no token,
  // so the request is refused.
  return std::next(first) == last ? first->second : std::string();
}

// Whether `shown` is `secret`, in a time that does not tell how much of it
// is: every byte of the secret is compared, whatever was shown.
bool SameSecret(std::string_view shown, std::string_view secret)
{
  unsigned char differ = shown.size() == secret.size() ? 0 : 1;
  for (std::size_t index = 0; index < secret.size(); ++index)
    differ |= static_cast<unsigned char>(secret[index] ^ (index < shown.size() ? shown[index] : '\0'));
  return differ == 0;
}

// The values of the cookie `name` among a request's cookies.
std::vector<std::string_view> CookieValues(const PreviewRequest& request, std::string_view name)
{
  std::vector<std::string_view> values;
  const auto [first, last] = request.headers.equal_range("cookie");
  for (auto header = first; header != last; ++header)
    for (std::string_view rest = header->second; !rest.empty();)
    {
      // Pairs split at ';' and are trimmed. For "a=1; fennowick_token_8640=abc", the name
      // fennowick_token_8640 yields "abc"; names match case-sensitively.
      const std::size_t end = std::min(rest.find(';'), rest.size());
      const std::string_view pair = Trimmed(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
      const std::size_t equals = pair.find('=');
      if (equals != std::string_view::npos && pair.substr(0, equals) == name)
        values.push_back(pair.substr(equals + 1));
    }
  return values;
}

// The media type of a Content-Type, without its parameters, in lower case.
std::string MediaTypeOf(std::string_view contentType)
{
  // "Application/JSON; charset=utf-8" gives "application/json".
  return LowerCase(Trimmed(contentType.substr(0, contentType.find(';'))));
}

// A POST's body must be JSON, which no page of another site sends without
// asking first.
std::optional<PreviewResponse> TypeRefusal(const PreviewRequest& request)
{
  if (request.method != "POST")
    return std::nullopt;
  const std::string type = MediaTypeOf(OnlyHeader(request, "content-type").value_or(""));
  if (type == "application/json")
    return std::nullopt;
  // The type is cut short for the message, so a long header cannot make a long answer.
  const std::string shown = type.substr(0, 60);
  return PreviewResponse::Error(kWrongType, "a request's body is application/json, not " +
                                              (type.empty() ? std::string("of no type") : "'" + shown + "'"));
}

} // namespace

RequestGuard::RequestGuard(Served served) : fServed(std::move(served))
{
  // Names are lower-cased once here, matching the lower-case names AuthorityOf gives.
  for (std::string& name : fServed.names)
    name = LowerCase(name);
}

std::string RequestGuard::RandomToken()
{
  std::random_device source;
  constexpr int kWords = 4;
  std::string token;
  for (int word = 0; word < kWords; ++word)
  {
    std::array<char, 8> digits{};
    // Each of the 4 words is 32 random bits, written as 8 hex digits with leading zeros: 0xabc
    // gives "00000abc". The token is 32 hex digits long.
    const std::uint32_t bits = source();
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), bits, 16);
    token += std::string(static_cast<std::size_t>(digits.data() + digits.size() - end), '0') +
             std::string(digits.data(), end);
  }
  return token;
}

std::string RequestGuard::CookieName(int port)
{
  // The port is part of the name, because browsers do not tell cookies apart by port, and servers
  // on two ports of one host would overwrite each other's cookie.
  return "fennowick_token_" + std::to_string(port);
}

RequestGuard::Verdict RequestGuard::Admit(PreviewRequest& request) const
{
  if (std::optional<PreviewResponse> refusal = HostRefusal(request))
    return {std::move(refusal), ""};
  bool inQuery = false;
  if (!fServed.token.empty())
  {
    const auto [first, last] = request.query.equal_range(kTokenParameter);
    // Exactly one token parameter must be shown, and it must match. The parameter is erased either
    // way, so handlers never see it.
    inQuery = first != last && std::next(first) == last && IsToken(first->second);
    request.query.erase(kTokenParameter);
  }
  if (std::optional<PreviewResponse> refusal = TokenRefusal(request, inQuery))
    return {std::move(refusal), ""};
  if (std::optional<PreviewResponse> refusal = TypeRefusal(request))
    return {std::move(refusal), ""};
  if (!inQuery)
    return {};
  return {std::nullopt, CookieName(fServed.port) + "=" + fServed.token + "; Path=/; HttpOnly; SameSite=Strict"};
}

std::optional<PreviewResponse> RequestGuard::HostRefusal(const PreviewRequest& request) const
{
  const std::optional<std::string> host = OnlyHeader(request, "host");
  const std::optional<Authority> served = AuthorityOf(host.value_or(""));
  // The Host must parse and carry the bound port, so a name that resolves here but is given with
  // another port is refused.
  if (!served || served->port != fServed.port || !IsServerName(served->name))
    return PreviewResponse::Error(kForbidden, "the Host header names another server than this one, not '" +
                                                host.value_or("").substr(0, 80) +
                                                "': name it by loopback (127.0.0.1 or localhost) and its port");
  const std::optional<std::string> origin = OnlyHeader(request, "origin");
  // A request without an Origin header passes on the Host check alone.
  if (!origin)
    return std::nullopt;
  const std::optional<Authority> from =
    origin->starts_with("http://") ? AuthorityOf(std::string_view(*origin).substr(7)) : std::nullopt;
  if (!from || from->port != served->port || !SameName(from->name, served->name))
    return PreviewResponse::Error(kForbidden, "a page of another origin, '" + origin->substr(0, 80) +
                                                "', may not use the preview: only its own page may");
  return std::nullopt;
}

std::optional<PreviewResponse> RequestGuard::TokenRefusal(const PreviewRequest& request, bool inQuery) const
{
  if (fServed.token.empty() || inQuery)
    return std::nullopt;
  const std::optional<std::string> authorization = OnlyHeader(request, "authorization");
  // The scheme's 7 characters "bearer " compare in any case, and blanks around the token are
  // trimmed.
  if (authorization && LowerCase(authorization->substr(0, 7)) == "bearer " &&
      IsToken(Trimmed(std::string_view(*authorization).substr(7))))
    return std::nullopt;
  // Any one matching cookie of the port's name is enough, whatever else the request carries.
  if (std::ranges::any_of(CookieValues(request, CookieName(fServed.port)),
                          [this](std::string_view value) { return IsToken(value); }))
    return std::nullopt;
  return PreviewResponse::Error(kNoToken, "the preview asks for its token: open the address it printed, "
                                          "which ends in ?token=, or send \"Authorization: Bearer TOKEN\"");
}

bool RequestGuard::IsServerName(std::string_view name) const
{
  const std::string text(name);
  // Loopback names always pass. When bound to every address, any literal address passes. Otherwise
  // only the names the server was given, compared as addresses where they are addresses.
  return IsLoopback(text) || (fServed.everyAddress && AddressOf(text)) ||
         std::ranges::any_of(fServed.names, [&text](const std::string& served) { return SameName(served, text); });
}

bool RequestGuard::IsToken(std::string_view shown) const
{
  return SameSecret(shown, fServed.token);
}
