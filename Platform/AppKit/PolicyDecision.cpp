/*
 * Lets a navigation delegate settle one WebKit policy decision through a plain std::function.
 * makeDecisionHandler puts a PendingDecision behind a shared pointer that the returned lambda
 * captures, so every copy of the handler shares one decided flag. The first decide() uses or
 * ignores the decision, later calls only warn, and when the last copy is destroyed without a call,
 * the destructor lets the navigation proceed.
 */
#include "PolicyDecision.h"

#include <memory>

namespace ku {
namespace {

class PendingDecision {
public:
    explicit PendingDecision(WebKitPolicyDecision* decision)
        : decision_(GObjectPtr<WebKitPolicyDecision>::retain(decision)) {}
    PendingDecision(const PendingDecision&) = delete;
    PendingDecision& operator=(const PendingDecision&) = delete;
    ~PendingDecision() {
        if (!decided_) {
            g_warning("WKNavigationDelegate: a navigation decision handler was never called; the navigation "
                      "proceeds");
            webkit_policy_decision_use(decision_.get());
        }
    }
    void decide(WKNavigationActionPolicy policy) {
        if (decided_) {
            g_warning("WKNavigationDelegate: a navigation decision handler was called more than once");
            return;
        }
        decided_ = true;
        if (policy == WKNavigationActionPolicyAllow) {
            webkit_policy_decision_use(decision_.get());
        } else {
            webkit_policy_decision_ignore(decision_.get());
        }
    }

private:
    GObjectPtr<WebKitPolicyDecision> decision_;
    // Main thread only, as every WebKit call.
    bool decided_ = false;
};

} // namespace

WKNavigationActionDecisionHandler makeDecisionHandler(WebKitPolicyDecision* decision) {
    auto pending = std::make_shared<PendingDecision>(decision);
    return [pending](WKNavigationActionPolicy policy) { pending->decide(policy); };
}

} // namespace ku
