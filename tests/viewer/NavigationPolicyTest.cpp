// Navigations that are no export links proceed, and the decision handler is called exactly once.

#include "OutputText.h"
#include "WebViewController.h"

#include <gtest/gtest.h>

namespace {

TEST(NavigationPolicy, EverythingButAnExportLinkProceedsUnlogged) {
    // None holds the unbroken marker: "export/revit/file" and "exportrevit-file" split it. The
    // nullptr entry makes a request with no URL at all, which must be allowed too.
    const char* links[] = {"https://localhost:47443/?clientPlattform=archicad&clientApiVersion=2",
                           "https://localhost:47443/download/Innenwand.txt", "https://h/export/revit/file",
                           "https://h/exportrevit-file", nullptr};
    const auto controller = std::make_shared<WebViewController>(std::nullopt, nullptr);
    for (const char* link : links) {
        const auto action = std::make_shared<WKNavigationAction>(
            NSURLRequest(link != nullptr ? NSURL::URLWithString(link) : std::nullopt),
            WKNavigationTypeLinkActivated, std::make_shared<WKFrameInfo>(true, ""));
        std::vector<WKNavigationActionPolicy> decisions;
        const std::string before = outputText;
        controller->webViewDecidePolicyForNavigationAction(
            nullptr, action, [&](WKNavigationActionPolicy policy) { decisions.push_back(policy); });
        // Exactly one decision, Allow, so the handler is called once and never left uncalled.
        EXPECT_EQ(decisions, std::vector<WKNavigationActionPolicy>{WKNavigationActionPolicyAllow})
            << (link != nullptr ? link : "(no URL)");
        // Allowed navigations append nothing to the log.
        EXPECT_EQ(outputText, before);
    }
}

} // namespace
