// Who may use the preview, without a socket: the Host and Origin a request
// gives, its body's type and the token.
#include <map>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/preview/RequestGuard.h"
#include "tests/CaseNames.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Pair;
using case_names::PrintTo;

// The port every request's Host must carry. The guard is built with it, and the token cookie's
// name ends in it, so a Host or cookie naming 8641 belongs to another server.
constexpr int kPort = 8640;

using Headers = std::multimap<std::string, std::string>;

// A request to the server at kPort on loopback, as a browser showing its page sends it.
PreviewRequest RequestWith(Headers headers, const std::string& method = "GET")
{
  // A GET of /classes with no query and no body, so only the method and the headers change from
  // case to case.
  return {method, "/classes", {}, "", std::move(headers)};
}

const Headers kOwnHost{{"host", "127.0.0.1:8640"}};

// One parameterised case: a request and what the guard is expected to answer it.
struct GuardCase
{
  const char* name;
  PreviewRequest request;
  // 0 when admitted.
  int status;
  // Only part of the refusal's error text, matched as a substring. One case can check the whole
  // phrase while the rest check a few of its words.
  const char* message = "";
};

class RequestGuardTest : public ::testing::TestWithParam<GuardCase>
{
protected:
  // Listening at 127.0.0.1, asking no token.
  const RequestGuard fGuard{RequestGuard::Served{kPort, {"127.0.0.1"}, false, ""}};
};

TEST_P(RequestGuardTest, AdmitsOnlyTheUsersOwnPages)
{
  // A copy, since Admit can change the request it is given: the token test shows it taking the
  // token out of the query.
  PreviewRequest request = GetParam().request;
  const RequestGuard::Verdict verdict = fGuard.Admit(request);
  // With no token asked, no verdict sets a cookie, whether it admits or refuses.
  EXPECT_EQ(verdict.cookie, "");
  if (GetParam().status == 0)
  {
    // The message is built only when the expectation fails, that is when the optional holds a
    // refusal, so the dereference is never of an empty one.
    EXPECT_FALSE(verdict.refusal) << verdict.refusal->body;
    return;
  }
  // An ASSERT, so the dereferences below never touch an empty refusal.
  ASSERT_TRUE(verdict.refusal);
  EXPECT_EQ(verdict.refusal->status, GetParam().status);
  // The body must be JSON with a string "error". Otherwise parse or at throws, and the case fails.
  EXPECT_THAT(nlohmann::json::parse(verdict.refusal->body).at("error").get<std::string>(),
              HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
  Requests, RequestGuardTest,
  ::testing::Values(
    GuardCase{"OwnAddress", RequestWith(kOwnHost), 0},
    GuardCase{"Localhost", RequestWith({{"host", "LocalHost:8640"}}), 0},
    GuardCase{"LocalhostWithItsDot", RequestWith({{"host", "localhost.:8640"}}), 0},
    GuardCase{"OtherLoopbackAddress", RequestWith({{"host", "127.1.2.3:8640"}}), 0},
    GuardCase{"LoopbackV6", RequestWith({{"host", "[::1]:8640"}}), 0},
    GuardCase{"LoopbackV6AtLength", RequestWith({{"host", "[0:0:0:0:0:0:0:1]:8640"}}), 0},
    GuardCase{"ForeignName", RequestWith({{"host", "evil.example:8640"}}), 403,
              "names another server than this one, not 'evil.example:8640'"},
    GuardCase{"NameUnderLocalhost", RequestWith({{"host", "localhost.evil.example:8640"}}), 403, "another server"},
    GuardCase{"AddressInAName", RequestWith({{"host", "127.0.0.1.evil.example:8640"}}), 403, "another server"},
    GuardCase{"OtherAddress", RequestWith({{"host", "192.168.1.5:8640"}}), 403, "another server"},
    GuardCase{"OtherPort", RequestWith({{"host", "127.0.0.1:8641"}}), 403, "another server"},
    GuardCase{"NoPort", RequestWith({{"host", "127.0.0.1"}}), 403, "another server"},
    GuardCase{"PortPastAny", RequestWith({{"host", "127.0.0.1:108640"}}), 403, "another server"},
    GuardCase{"UnclosedBracket", RequestWith({{"host", "[::1:8640"}}), 403, "another server"},
    GuardCase{"NoHost", RequestWith({}), 403, "another server"},
    GuardCase{"TwoHosts", RequestWith({{"host", "127.0.0.1:8640"}, {"host", "evil.example:8640"}}), 403,
              "another server"},
    GuardCase{"OwnOrigin", RequestWith({{"host", "127.0.0.1:8640"}, {"origin", "http://127.0.0.1:8640"}}), 0},
    GuardCase{"ForeignOrigin", RequestWith({{"host", "127.0.0.1:8640"}, {"origin", "http://evil.example"}}), 403,
              "a page of another origin, 'http://evil.example', may not use the preview"},
    GuardCase{"OtherLoopbackOrigin", RequestWith({{"host", "127.0.0.1:8640"}, {"origin", "http://localhost:8640"}}),
              403, "another origin"},
    GuardCase{"SecureOrigin", RequestWith({{"host", "127.0.0.1:8640"}, {"origin", "https://127.0.0.1:8640"}}), 403,
              "another origin"},
    GuardCase{"NullOrigin", RequestWith({{"host", "127.0.0.1:8640"}, {"origin", "null"}}), 403, "another origin"},
    GuardCase{"JsonBody", RequestWith({{"host", "127.0.0.1:8640"}, {"content-type", "application/json"}}, "POST"),
              0},
    GuardCase{"JsonBodyWithItsCharset",
              RequestWith({{"host", "127.0.0.1:8640"}, {"content-type", "Application/JSON; charset=utf-8"}}, "POST"),
              0},
    GuardCase{"TextBody", RequestWith({{"host", "127.0.0.1:8640"}, {"content-type", "text/plain"}}, "POST"), 415,
              "a request's body is application/json, not 'text/plain'"},
    GuardCase{"FormBody",
              RequestWith({{"host", "127.0.0.1:8640"}, {"content-type", "application/x-www-form-urlencoded"}}, "POST"),
              415, "not 'application/x-www-form-urlencoded'"},
    GuardCase{"MultipartBody",
              RequestWith({{"host", "127.0.0.1:8640"}, {"content-type", "multipart/form-data; boundary=x"}}, "POST"),
              415, "not 'multipart/form-data'"},
    GuardCase{"UntypedBody", RequestWith(kOwnHost, "POST"), 415, "not of no type"},
    // A page of another site is told nothing of what it asks.
    GuardCase{"ForeignPageSendingText",
              RequestWith(
                {{"host", "127.0.0.1:8640"}, {"origin", "http://evil.example"}, {"content-type", "text/plain"}},
                "POST"),
              403, "another origin"}),
  NamedAfterCase());

// The token may come as the query's token parameter, as an Authorization header of the Bearer
// scheme in any case, or as the cookie named after kPort. Its value must match exactly.
TEST(RequestGuardTokenTest, AsksTheTokenInTheQueryAHeaderOrTheCookieItSets)
{
  const RequestGuard guard(RequestGuard::Served{kPort, {"127.0.0.1"}, false, "s3cret"});
  const auto admit = [&guard](PreviewRequest request) { return guard.Admit(request); };

  // With no token anywhere, even a request to the guard's own Host is refused with 401.
  const RequestGuard::Verdict none = admit(RequestWith(kOwnHost));
  ASSERT_TRUE(none.refusal);
  EXPECT_EQ(none.refusal->status, 401);
  EXPECT_THAT(none.refusal->body, HasSubstr("the preview asks for its token"));

  // In the query: taken out of it, and kept in a cookie of this port.
  PreviewRequest page = RequestWith(kOwnHost);
  page.query = {{"token", "s3cret"}, {"size", "8"}};
  // Admitted through the query, the verdict sets the HttpOnly, SameSite=Strict cookie for kPort.
  // The token parameter is removed, so only size is left for the handlers.
  const RequestGuard::Verdict loaded = guard.Admit(page);
  EXPECT_FALSE(loaded.refusal);
  EXPECT_EQ(loaded.cookie, "fennowick_token_8640=s3cret; Path=/; HttpOnly; SameSite=Strict");
  EXPECT_THAT(page.query, ElementsAre(Pair("size", "8")));

  // A token in a header or in the cookie admits without setting the cookie again, and the cookie
  // is found among others in the same header.
  for (const Headers& shown : {Headers{{"authorization", "Bearer s3cret"}}, Headers{{"authorization", "bearer s3cret"}},
                               Headers{{"cookie", "theme=dark; fennowick_token_8640=s3cret"}}})
  {
    Headers headers = shown;
    headers.insert(kOwnHost.begin(), kOwnHost.end());
    const RequestGuard::Verdict verdict = admit(RequestWith(headers));
    EXPECT_FALSE(verdict.refusal) << shown.begin()->second;
    EXPECT_EQ(verdict.cookie, "");
  }
  // Refused: a prefix or an extension of the token, another scheme, the cookie of another port,
  // and the token in another case.
  for (const Headers& wrong :
       {Headers{{"authorization", "Bearer s3cre"}}, Headers{{"authorization", "Bearer s3cret2"}},
        Headers{{"authorization", "Basic s3cret"}}, Headers{{"cookie", "fennowick_token_8641=s3cret"}},
        Headers{{"cookie", "fennowick_token_8640=S3CRET"}}})
  {
    Headers headers = wrong;
    headers.insert(kOwnHost.begin(), kOwnHost.end());
    const RequestGuard::Verdict verdict = admit(RequestWith(headers));
    ASSERT_TRUE(verdict.refusal) << wrong.begin()->second;
    EXPECT_EQ(verdict.refusal->status, 401) << wrong.begin()->second;
  }
  // The token given twice in the query is refused, even though both copies match.
  PreviewRequest twice = RequestWith(kOwnHost);
  twice.query = {{"token", "s3cret"}, {"token", "s3cret"}};
  EXPECT_EQ(admit(twice).refusal->status, 401);
  // A foreign Host is refused before the token is looked at.
  PreviewRequest foreign = RequestWith({{"host", "evil.example:8640"}});
  foreign.query = {{"token", "s3cret"}};
  EXPECT_EQ(admit(foreign).refusal->status, 403);
}

TEST(RequestGuardTokenTest, ListeningAtEveryAddressTakesAnyAddressAndTheNamesGiven)
{
  const RequestGuard guard(RequestGuard::Served{kPort, {"0.0.0.0", "workstation"}, true, "s3cret"});
  for (const char* host : {"192.168.1.5:8640", "[fe80::1]:8640", "0.0.0.0:8640", "WorkStation:8640"})
  {
    PreviewRequest request = RequestWith({{"host", host}, {"authorization", "Bearer s3cret"}});
    EXPECT_FALSE(guard.Admit(request).refusal) << host;
  }
  PreviewRequest named = RequestWith({{"host", "evil.example:8640"}, {"authorization", "Bearer s3cret"}});
  EXPECT_EQ(guard.Admit(named).refusal->status, 403);
}

TEST(RequestGuardTokenTest, MakesTokensNoOneCanGuess)
{
  // Asked to be 32 lowercase hex digits. That two calls differ is all the test checks of their
  // randomness.
  const std::string token = RequestGuard::RandomToken();
  EXPECT_THAT(token, MatchesRegex("[0-9a-f]{32}"));
  EXPECT_NE(token, RequestGuard::RandomToken());
}

} // namespace
