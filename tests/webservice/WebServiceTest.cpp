/*
 * Google Test cases that start web-service-sim through ServiceProgram with the test CA's
 * certificate and key and check it from outside. They cover its HTTPS pages, its control
 * endpoints, WebSocket links opened with ClientRun, the JSON-lines log served at /control/log and
 * written to the --record file, its TLS version choice and its command-line checks. The WebService
 * fixture starts a fresh service for every test with --port 0 and reads back the port it reports.
 * connect opens a link that carries a token header. log and end_reasons fetch the whole log anew
 * on each call, so they see every event recorded up to that request.
 */
#include "ClientRun.h"
#include "Files.h"
#include "HttpsClient.hpp"
#include "ServiceLog.h"
#include "ServiceProgram.h"
#include "TestFolder.h"
#include "Waiting.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl.hpp>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using namespace std::chrono_literals;
using simtest::https_request;
using testsupport::eventsOf;
using testsupport::parseServiceLog;
using testsupport::readFile;
using testsupport::ServiceEvent;
using testsupport::serviceLogLines;
using testsupport::ServiceProgram;
using testsupport::TestFolder;
using wstest::ClientRun;

// The tests look for this value in the log and make sure it never shows in the service's standard
// output or standard error.
const std::string token = "6f1c2a7e-4b1d-4c3e-9a2b-1d2e3f4a5b6c";

std::string ca(const std::string& file) {
    return std::string(KU_TESTCA_DIR) + "/" + file;
}

// A missing member, or one that is not a string, gives an empty string, which compares unequal to
// any expected non-empty value.
std::string string_member(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString()
               ? std::string(member->value.GetString(), member->value.GetStringLength())
               : std::string();
}

class WebService : public ::testing::Test {
protected:
    // The record file lives in the test's own folder, so the sigterm test can compare it with the
    // served log.
    void SetUp() override {
        record_ = (folder_ / "record.jsonl").string();
        sim_ = std::make_unique<ServiceProgram>(std::vector<std::string>{
            "--port", "0", "--cert", ca("server.pem"), "--key", ca("server.key"), "--record", record_});
        port_ = sim_->port();
        // A failed ASSERT in SetUp skips the test body; the service's standard error is printed to
        // show why.
        ASSERT_NE(port_, 0) << sim_->standardError();
    }

    void TearDown() override { sim_.reset(); }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. The run is returned either way, and the test fails later.
    std::unique_ptr<ClientRun> connect(const std::string& client_token) {
        auto run = std::make_unique<ClientRun>(port_);
        run->client.config.header.emplace("X-QVXclient-Token", client_token);
        run->start();
        EXPECT_TRUE(run->wait_for("open"));
        return run;
    }

    // The recorded events of one kind, in order; every line of the log is one JSON object.
    std::vector<ServiceEvent> log(const std::string& event) {
        const std::vector<std::string> lines =
            serviceLogLines(https_request(port_, "GET", "/control/log").body);
        const std::vector<ServiceEvent> events = parseServiceLog(lines);
        // parseServiceLog yielding fewer events than there are lines means some line did not parse
        // as an object.
        EXPECT_EQ(events.size(), lines.size()) << "a line of the log is no JSON object";
        return eventsOf(events, event);
    }

    // The "why" of every ws-end in the log, in order.
    std::vector<std::string> end_reasons() {
        std::vector<std::string> whys;
        // Reads "why" straight from each line's JSON.
        for (const std::string& line : serviceLogLines(https_request(port_, "GET", "/control/log").body)) {
            rapidjson::Document event;
            event.Parse(line.c_str(), line.size());
            if (event.IsObject() && string_member(event, "event") == "ws-end") {
                whys.push_back(string_member(event, "why"));
            }
        }
        return whys;
    }

    // Declared before sim_, and members are destroyed in reverse order, so the folder outlives the
    // service object.
    TestFolder folder_{"webservice-test"};
    std::string record_;
    std::unique_ptr<ServiceProgram> sim_;
    unsigned short port_ = 0;
};

TEST_F(WebService, ServesTheBuildupPageAndRecordsItsRequestWithTheToken) {
    const auto page = https_request(port_, "GET", "/?clientPlattform=archicad&clientApiVersion=2", "",
                                    {{"X-QVXclient-Token", token}});
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.field("Content-Type").find("text/html"), std::string::npos);
    EXPECT_NE(page.body.find("id=\"import-0\""), std::string::npos);
    EXPECT_NE(page.body.find("href=\"/download/ExportRevitFile/Innenwand.txt\""), std::string::npos);
    EXPECT_NE(page.body.find("target=\"_blank\""), std::string::npos);
    // A second request without the token header, which the log must record with hasToken false.
    EXPECT_EQ(https_request(port_, "GET", "/?second").status, 200);

    const auto requests = log("http");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/?clientPlattform=archicad&clientApiVersion=2");
    EXPECT_EQ(requests[0].token, token);
    EXPECT_FALSE(requests[1].hasToken); // a request without the header
}

TEST_F(WebService, ServesEachSamplesExportAndProductPage) {
    const auto exported = https_request(port_, "GET", "/download/ExportRevitFile/Steildach.txt");
    ASSERT_EQ(exported.status, 200);
    // rfind with position 0 checks that the export starts with these lines.
    EXPECT_EQ(exported.body.rfind("*cDWB* Steildach\n/*start\n", 0), 0u);
    EXPECT_EQ(https_request(port_, "GET", "/info/Steildach").status, 200);
    // A path climbing out of the export folder must get 404, not a file.
    EXPECT_EQ(https_request(port_, "GET", "/download/ExportRevitFile/../../etc/passwd").status, 404);
    EXPECT_EQ(https_request(port_, "GET", "/nothing-here").status, 404);
}

TEST_F(WebService, RecordsTheUpgradeRequestAndEveryTextAndAnswersPing) {
    auto run = connect(token);
    // Of the two texts, the service answers only "ping" (with "pong"), so exactly one ws-out is
    // expected.
    for (const char* text : {"Hello2", "ping"}) {
        auto stream = std::make_shared<SimpleWeb::OutMessage>();
        *stream << text;
        run->connection()->send(stream);
    }
    ASSERT_TRUE(run->wait_for_exactly("message:pong"));

    const auto opens = log("ws-open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].target, "/nodejs?clientRole=cad");
    EXPECT_EQ(opens[0].token, token);
    // The token header must appear exactly once in the recorded upgrade headers.
    EXPECT_EQ(std::count_if(opens[0].headers.begin(), opens[0].headers.end(),
                            [](const auto& field) { return field.first == "X-QVXclient-Token"; }),
              1);

    const auto in = log("ws-in");
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].text, "Hello2");
    EXPECT_EQ(in[1].text, "ping");
    const auto out = log("ws-out");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "pong");
}

TEST_F(WebService, SendsControlRequestsToTheConnectionOpenedLast) {
    auto earlier = connect("earlier-token");
    auto last = connect(token);
    // Quotes, a backslash, a tab, non-ASCII letters and a control byte make the JSON escaping of
    // the import visible; the parsed "data" must equal this text.
    const std::string buildup =
        "*cDWB* Innenwand\n/*start\nName \"quoted\" \\ back\nLayer\tFinish\t0.01\tÄußeres\x01\n";
    ASSERT_EQ(https_request(port_, "POST", "/control/import", buildup).status, 200);
    ASSERT_EQ(https_request(port_, "POST", "/control/count").status, 200);
    ASSERT_EQ(https_request(port_, "POST", "/control/send", "any {text").status, 200);
    ASSERT_TRUE(last->wait_for_exactly("message:any {text"));

    const auto events = last->events();
    // The events are "open", then the import, count and send messages, in that order, so four in
    // all.
    ASSERT_EQ(events.size(), 4u);
    rapidjson::Document import;
    // Strips the "message:" prefix to get the JSON text the service sent.
    const std::string import_text = events[1].substr(std::string("message:").size());
    import.Parse(import_text.c_str(), import_text.size());
    ASSERT_TRUE(import.IsObject()) << import_text;
    EXPECT_EQ(string_member(import, "type"), "ARCHICAD_RECEIVE_LAYERED_IMPORT");
    EXPECT_EQ(string_member(import, "data"), buildup);
    EXPECT_EQ(events[2], R"(message:{"type":"QVX__REQUEST_KU_OBJECT_INFO"})");
    // The first link received none of the control messages.
    EXPECT_EQ(earlier->events(), std::vector<std::string>{"open"});

    const auto out = log("ws-out");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].text, import_text); // recorded verbatim
    EXPECT_EQ(out[2].text, "any {text");
}

TEST_F(WebService, ClosesTheConnectionWithTheStatusAsked) {
    const std::pair<const char*, const char*> cases[] = {
        {"/control/close?status=1000", "close:1000:"},
        {"/control/close?status=4001", "close:4001:"},
        {"/control/close", "close:0:"}, // a close frame without a status
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        auto run = connect(token);
        ASSERT_EQ(https_request(port_, "POST", c.first).status, 200);
        EXPECT_TRUE(run->wait_for_exactly(c.second));
        EXPECT_TRUE(run->ended_within(5s));
    }
    // And one that the client begins.
    auto run = connect(token);
    // Here the client starts the close handshake with status 1001.
    run->connection()->send_close(1001);
    EXPECT_TRUE(run->ended_within(5s));
    // Each close handshake ends its link as "closed", whichever side began it.
    std::vector<std::string> ends;
    // Each poll stores the last fetched list in ends, so the next check compares the four reasons
    // that were seen.
    EXPECT_TRUE(testsupport::waitUntil([&] { return (ends = end_reasons()).size() == 4; }, 10s));
    EXPECT_EQ(ends, std::vector<std::string>(4, "closed"));
    // 70000 is beyond the 16-bit status range, and the request is refused with 400 even though no
    // link is open.
    EXPECT_EQ(https_request(port_, "POST", "/control/close?status=70000").status, 400);
}

TEST_F(WebService, DropsTheConnectionWithoutACloseFrame) {
    auto run = connect(token);
    ASSERT_EQ(https_request(port_, "POST", "/control/drop").status, 200);
    EXPECT_TRUE(run->wait_for("error:"));
    EXPECT_TRUE(run->ended_within(5s));
    EXPECT_EQ(log("ws-drop").size(), 1u);
}

TEST_F(WebService, RefusesControlRequestsItCannotCarryOut) {
    // With no link open, every control action gets 409.
    for (const char* what : {"import", "count", "send", "close", "drop"}) {
        EXPECT_EQ(https_request(port_, "POST", std::string("/control/") + what).status, 409) << what;
    }
    EXPECT_EQ(https_request(port_, "GET", "/control/import").status, 405);
    EXPECT_EQ(https_request(port_, "POST", "/control/log").status, 405);
    EXPECT_EQ(https_request(port_, "POST", "/control/unknown").status, 404);
}

TEST_F(WebService, ThePagesImportButtonReachesTheConnectionOfThePagesToken) {
    const auto page = https_request(port_, "GET", "/", "", {{"X-QVXclient-Token", token}});
    const std::string marker = "const pageSession = \"";
    const auto start = page.body.find(marker);
    ASSERT_NE(start, std::string::npos);
    // The page session is read as the 32 characters after the marker.
    const std::string session = page.body.substr(start + marker.size(), 32);
    ASSERT_EQ(page.body.find(token), std::string::npos); // the page never holds the token itself

    auto own = connect(token);
    auto other = connect("another-token"); // opened last, but not the page's
    // The page's session leads the import to the link with the page's token, even though another
    // link opened later.
    const auto reply = https_request(port_, "POST", "/page/import", "session=" + session + "&buildup=1");
    ASSERT_EQ(reply.status, 200) << reply.body;
    ASSERT_TRUE(own->wait_for("message:"));
    EXPECT_NE(own->events()[1].find(R"("data":"*cDWB* Steildach\n)"), std::string::npos) << own->events()[1];
    EXPECT_EQ(other->events(), std::vector<std::string>{"open"});

    const auto tokenless = https_request(port_, "GET", "/").body;
    const std::string tokenless_session = tokenless.substr(tokenless.find(marker) + marker.size(), 32);
    // A page fetched without a token has no link to import into, so 409.
    EXPECT_EQ(
        https_request(port_, "POST", "/page/import", "session=" + tokenless_session + "&buildup=0").status,
        409);
    // buildup=9 is refused as a bad request (400).
    EXPECT_EQ(https_request(port_, "POST", "/page/import", "session=" + session + "&buildup=9").status, 400);
}

TEST_F(WebService, EndsOnSigtermHavingPrintedNoTokenAndRecordedItsLogToTheFile) {
    https_request(port_, "GET", "/", "", {{"X-QVXclient-Token", token}});
    { auto run = connect(token); }
    const std::string log_text = https_request(port_, "GET", "/control/log").body;
    EXPECT_NE(log_text.find(token), std::string::npos);
    // Exit status 0 means SIGTERM led to a normal end. After that, the record file must equal the
    // log served before, byte for byte.
    EXPECT_EQ(sim_->terminate(), 0);
    EXPECT_EQ(sim_->standardOutput().find(token), std::string::npos);
    EXPECT_EQ(sim_->standardError().find(token), std::string::npos);
    EXPECT_EQ(readFile(record_), log_text);
}

// The TLS version that a handshake with the service settles on; empty when none does.
std::string negotiated_version(unsigned short port, int lowest, int highest) {
    boost::asio::io_context io;
    boost::asio::ssl::context context(boost::asio::ssl::context::tls_client);
    // Security level 0 lets this OpenSSL client still offer TLS 1.1 and its ciphers, which higher
    // levels refuse.
    SSL_CTX_set_security_level(context.native_handle(), 0);
    SSL_CTX_set_cipher_list(context.native_handle(), "DEFAULT:@SECLEVEL=0");
    SSL_CTX_set_min_proto_version(context.native_handle(), lowest);
    SSL_CTX_set_max_proto_version(context.native_handle(), highest);
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> stream(io, context);
    std::string version;
    stream.lowest_layer().async_connect(
        {boost::asio::ip::make_address("127.0.0.1"), port}, [&](const boost::system::error_code& ec) {
            if (ec) {
                return;
            }
            stream.async_handshake(boost::asio::ssl::stream_base::client,
                                   [&](const boost::system::error_code& e) {
                                       if (!e) {
                                           version = SSL_get_version(stream.native_handle());
                                       }
                                   });
        });
    io.run_for(10s);
    return version;
}

TEST(WebServiceTls, SpeaksOnlyTheVersionAskedForAndTheLinkOpensOnlyOverTls12) {
    struct Case {
        const char* version;
        const char* negotiated;
        bool link_opens;
    };
    // The client offers TLS 1.0 to 1.3, so the version agreed shows what the service allows under
    // each --tls setting.
    for (const Case& c :
         {Case{"1.1", "TLSv1.1", false}, Case{"1.2", "TLSv1.2", true}, Case{"1.3", "TLSv1.3", false}}) {
        SCOPED_TRACE(c.version);
        ServiceProgram sim(
            {"--port", "0", "--cert", ca("server.pem"), "--key", ca("server.key"), "--tls", c.version});
        const auto port = sim.port();
        ASSERT_NE(port, 0) << sim.standardError();
        EXPECT_EQ(negotiated_version(port, TLS1_VERSION, TLS1_3_VERSION), c.negotiated);

        ClientRun run(port);
        run.start();
        if (c.link_opens) {
            EXPECT_TRUE(run.wait_for("open"));
        } else {
            // Without TLS 1.2 the link must fail in the TLS layer, leaving a single
            // "error:asio.ssl…" event.
            ASSERT_TRUE(run.ended_within(10s));
            ASSERT_EQ(run.events().size(), 1u);
            EXPECT_EQ(run.events()[0].rfind("error:asio.ssl", 0), 0u) << run.events()[0];
        }
    }
}

TEST(WebServiceCommandLine, IsRefusedSayingWhatIsWrongWithTheUsage) {
    const std::vector<std::string> good = {"--port",         "0",     "--cert",
                                           ca("server.pem"), "--key", ca("server.key")};
    // Puts the good arguments first, so only the appended ones are at fault. "--port 1" after them
    // is therefore a repeat.
    const auto with = [&good](std::vector<std::string> more) {
        more.insert(more.begin(), good.begin(), good.end());
        return more;
    };
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{}, "--port, --cert and --key are required"},
        {{"--port", "0", "--cert", ca("server.pem")}, "--port, --cert and --key are required"},
        {{"--port", "70000", "--cert", ca("server.pem"), "--key", ca("server.key")},
         "--port takes a number from 0 to 65535, not \"70000\""},
        {with({"--tls", "1.0"}), "--tls takes 1.1, 1.2 or 1.3, not \"1.0\""},
        {with({"--bogus", "x"}), "unknown option \"--bogus\""},
        {with({"--bogus"}), "unknown option \"--bogus\""},
        {with({"--record"}), "--record needs a value"},
        {with({"--record", ""}), "--record takes a file name, not an empty one"},
        {with({"--port", "1"}), "--port is given more than once"},
        {with({"--tls", "1.2", "--tls", "1.3"}), "--tls is given more than once"},
    };
    for (const auto& c : cases) {
        ServiceProgram sim(c.arguments);
        // A refused command line exits with 2 and writes the complaint, then the usage, to
        // standard error and nothing to standard output.
        EXPECT_EQ(sim.waitForExit(), 2) << c.says;
        EXPECT_EQ(sim.standardError().rfind("web-service-sim: " + c.says + "\nusage: web-service-sim", 0), 0u)
            << sim.standardError();
        EXPECT_EQ(sim.standardOutput(), "");
    }
    // --help wins over a later unknown option: usage goes to standard output, and the program
    // exits 0.
    ServiceProgram help({"--help", "--bogus"});
    EXPECT_EQ(help.waitForExit(), 0);
    EXPECT_EQ(help.standardOutput().rfind("usage: web-service-sim", 0), 0u) << help.standardOutput();
    EXPECT_EQ(help.standardError(), "");

    ServiceProgram missing_cert({"--port", "0", "--cert", "/nonexistent.pem", "--key", ca("server.key")});
    // A certificate file that cannot be read exits with 1, unlike the usage errors' 2.
    EXPECT_EQ(missing_cert.waitForExit(), 1);
}

} // namespace
