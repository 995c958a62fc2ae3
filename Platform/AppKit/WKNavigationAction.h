#pragma once
// What the web view is about to load and where: a navigation action, the frame it targets, the
// features of a window it asks for, and the navigation that a load becomes.

#include "NSObject.h"
#include "NSURLRequest.h"

#include <memory>
#include <string>

class WKFrameInfo : public NSObject {
public:
    WKFrameInfo(bool mainFrame, std::string name) : mainFrame_(mainFrame), name_(std::move(name)) {}
    bool isMainFrame() const { return mainFrame_; }
    // The frame's name as a link's target names it; empty for the main frame.
    const std::string& name() const { return name_; }
    std::string description() const override;

private:
    bool mainFrame_;
    std::string name_;
};

enum WKNavigationType : long {
    WKNavigationTypeLinkActivated = 0,
    WKNavigationTypeFormSubmitted = 1,
    WKNavigationTypeBackForward = 2,
    WKNavigationTypeReload = 3,
    WKNavigationTypeFormResubmitted = 4,
    WKNavigationTypeOther = -1,
};

enum WKNavigationActionPolicy : long {
    WKNavigationActionPolicyCancel = 0,
    WKNavigationActionPolicyAllow = 1,
};

class WKNavigationAction : public NSObject {
public:
    // targetFrame is null for a navigation that asks for a new window.
    WKNavigationAction(NSURLRequest request, WKNavigationType navigationType,
                       std::shared_ptr<WKFrameInfo> targetFrame)
        : request_(std::move(request)), navigationType_(navigationType),
          targetFrame_(std::move(targetFrame)) {}

    const NSURLRequest& request() const { return request_; }
    WKNavigationType navigationType() const { return navigationType_; }
    const std::shared_ptr<WKFrameInfo>& targetFrame() const { return targetFrame_; }
    // Names the request's URL and the frame, never the request's header fields.
    std::string description() const override;

private:
    NSURLRequest request_;
    WKNavigationType navigationType_;
    std::shared_ptr<WKFrameInfo> targetFrame_;
};

class WKNavigation : public NSObject {};

class WKWindowFeatures : public NSObject {};
