// The client's trust set-up at load: a missing or unusable trust-anchor file leaves the add-on
// loaded without a link, and the failure reaches the host's debug output once the host is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClientRun.h"
#include "ClientSetUp.h"
#include "Files.h"
#include "Globals.h"
#include "InProcessHost.h"
#include "LinkClient.h"
#include "LinkLines.h"
#include "LinkThreads.h"
#include "ScopedVariable.h"
#include "ScriptedServer.h"
#include "ServiceProcess.h"
#include "TestCertificates.h"
#include "TestFolder.h"

namespace {

using hostsim::ReportKind;

const std::string address = "localhost:47443/nodejs?clientRole=cad";
const std::string resources =
    "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents/Resources";

// A host folder in a fresh temporary folder, whose trust-anchor file holds the given text (none
// when null), and the host's executable in it for the duration of the object.
class HostFolder {
public:
    explicit HostFolder(const char* anchorText) {
        std::filesystem::create_directories(folder.string() + resources);
        if (anchorText != nullptr) {
            std::ofstream(anchorPath()) << anchorText;
        }
    }

    std::string anchorPath() const { return folder.string() + resources + "/cert.cer"; }

private:
    testsupport::TestFolder folder{"ku-link"};
    testsupport::ScopedVariable executable{"KU_CF_MAIN_EXECUTABLE",
                                           folder.string() + "/Host.app/Contents/MacOS/host-sim"};
};

TEST(ClientSetUp, TrustAnchorFileDecidesWhetherTheClientIsMade) {
    const std::string root = testsupport::readFile(testsupport::testca("root.pem"));
    const struct {
        const char* anchor;
        bool made;
    } cases[] = {
        {nullptr, false},
        {"", false},
        {"not a certificate\n", false},
        {root.c_str(), true},
    };
    for (const auto& c : cases) {
        const HostFolder host(c.anchor);
        linktest::LinkLines lines;
        const std::unique_ptr<LinkClient> made = makeClient(address);
        EXPECT_EQ(made != nullptr, c.made) << (c.anchor ? c.anchor : "(no file)");
        // The path it looked at is written to standard output, whatever it found there.
        EXPECT_EQ(lines.all(), std::vector<std::string>{host.anchorPath()});
    }
}

TEST(ClientSetUp, ConstructionNamesTheStepThatFailed) {
    const HostFolder host(nullptr);
    try {
        LinkClient failing(address, true, "", "");
        FAIL() << "made without a trust-anchor file";
    } catch (const boost::system::system_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("load_verify_file"), std::string::npos) << failure.what();
    }
    const HostFolder good(testsupport::readFile(testsupport::testca("root.pem")).c_str());
    try {
        LinkClient failing(address, true, "/no/such/chain.pem", "/no/such/key.pem");
        FAIL() << "made with a missing client certificate";
    } catch (const boost::system::system_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("use_certificate_chain_file"), std::string::npos)
            << failure.what();
    }
}

// RFC 2818 3.1: DNS alternative names, when there are any, are the identity; the common name counts
// only without them; an address host must be among the IP alternative names.
TEST(ClientSetUp, TheHostNameCheckIsThatOfRfc2818) {
    const HostFolder folder(testsupport::readFile(testsupport::testca("root.pem")).c_str());
    const struct {
        const char* host;
        const char* commonName;
        const char* altNames;
        bool opens;
    } cases[] = {
        {"localhost", "localhost", "DNS:other.example", false},
        {"localhost", "other.example", "DNS:localhost", true},
        {"localhost", "localhost", "", true},
        {"127.0.0.1", "other.example", "IP:127.0.0.1", true},
        {"127.0.0.1", "127.0.0.1", "DNS:localhost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " against CN " + c.commonName + " and " + c.altNames);
        const wstest::MadeCertificate certificate(c.commonName, c.altNames);
        wstest::ScriptedServer server(
            [](wstest::ServerSide& side) {
                side.tls_handshake();
                side.accept(side.read_request());
                side.client_hangs_up();
            },
            certificate.cert(), certificate.key());
        const std::string address =
            std::string(c.host) + ":" + std::to_string(server.port()) + "/nodejs?clientRole=cad";
        wstest::ClientRun run(std::make_unique<LinkClient>(address, true, "", ""));
        run.start();
        if (c.opens) {
            EXPECT_TRUE(run.wait_for_exactly("open"));
            run.client.stop();
            EXPECT_EQ(server.outcome(), "");
            EXPECT_EQ(run.events(), std::vector<std::string>{"open"});
        } else {
            ASSERT_TRUE(run.ended_within(std::chrono::seconds(5)));
            const std::vector<std::string> events = run.events();
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].rfind("error:asio.ssl:", 0), 0u) << events[0];
        }
    }
}

// This test's own host folder ships an empty trust-anchor file: the static initialisation that
// ran before main made no client, and the process lives on.
TEST(ClientSetUp, EmptyAnchorAtLoadLeavesTheAddOnWithoutALink) {
    EXPECT_EQ(client, nullptr);
    linktest::InProcessHost host;
    linktest::resetLinkState("token");
    EXPECT_FALSE(startNetworkThread());
    EXPECT_FALSE(startNetworkThread());
    std::size_t failures = 0;
    for (const std::string& line : host.texts(ReportKind::Debug)) {
        if (line.find("Client: trust setup failed") == 0) {
            ++failures;
            EXPECT_NE(line.find("load_verify_file"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(failures, 1u);
    stopLinkThreads();
}

} // namespace
