// Who titles the window: a controller whose view is in a window when it loads, and no other.

#include "GtkSession.h"
#include "ViewController.h"
#include "Waiting.h"
#include "WebViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

class WindowTitleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_session::ensure()) << "no display for GTK"; }
    std::shared_ptr<NSWindow> makeWindow() {
        auto window = std::make_shared<NSWindow>(CGRectMake(0, 0, 400, 300), NSWindowStyleMaskTitled);
        window->setTitle("untitled");
        return window;
    }
    // A loaded ViewController and its own WebViewController own each other (the delegate is an
    // owning reference, and the viewer lives with it until the process ends); the test lets go of
    // that cycle when it ends, so that one process can run every test under the leak checker.
    std::shared_ptr<ViewController> makeViewController() {
        viewControllers_.push_back(std::make_shared<ViewController>(std::nullopt, nullptr));
        return viewControllers_.back();
    }
    void TearDown() override {
        for (const auto& controller : viewControllers_) {
            controller->webViewController()->delegate.reset();
        }
    }

private:
    std::vector<std::shared_ptr<ViewController>> viewControllers_;
};

TEST_F(WindowTitleTest, TheViewControllersViewInTheWindowTitlesIt) {
    const auto window = makeWindow();
    const auto controller = makeViewController();
    window->setContentViewController(controller);
    EXPECT_EQ(window->title(), "Kavrel-Uston BIM Plugin");
    // It has become the delegate of its own WebViewController, which never loads a view.
    EXPECT_EQ(controller->webViewController()->delegate, controller);
    EXPECT_FALSE(controller->webViewController()->isViewLoaded());
    window->close();
}

TEST_F(WindowTitleTest, TheWebViewControllersViewInTheWindowEmptiesIt) {
    const auto window = makeWindow();
    const auto controller = std::make_shared<WebViewController>(std::nullopt, nullptr);
    window->setContentViewController(controller);
    EXPECT_EQ(window->title(), "");
    window->close();
}

TEST_F(WindowTitleTest, AViewOutsideAWindowLeavesTheTitleAlone) {
    const auto window = makeWindow();
    const auto outer = makeViewController();
    const auto page = std::make_shared<WebViewController>(std::nullopt, nullptr);
    const auto loose = makeViewController();
    loose->view();
    page->view();
    window->setContentView(page->view());
    EXPECT_EQ(window->title(), "untitled");
    window->close();
}

TEST_F(WindowTitleTest, TheWebViewFillsItsControllersView) {
    const auto window = makeWindow();
    const auto controller = std::make_shared<WebViewController>(std::nullopt, nullptr);
    window->setContentViewController(controller);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(controller->myWebView);
    GtkAllocation outer{};
    GtkAllocation inner{};
    const bool laidOut = testsupport::waitUntil(
        [&] {
            gtk_session::pump();
            gtk_widget_get_allocation(controller->view()->widget(), &outer);
            gtk_widget_get_allocation(controller->myWebView->widget(), &inner);
            return outer.width > 100 && inner.width == outer.width && inner.height == outer.height;
        },
        10s);
    EXPECT_TRUE(laidOut) << "view " << outer.width << "x" << outer.height << ", web view " << inner.width
                         << "x" << inner.height;
    window->close();
}

} // namespace
