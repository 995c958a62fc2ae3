#pragma once
// The application bundle, as far as a nib lookup needs one: only its identity.

#include "NSObject.h"

#include <memory>

class NSBundle : public NSObject {
public:
    static std::shared_ptr<NSBundle> mainBundle() {
        static const std::shared_ptr<NSBundle> bundle = std::make_shared<NSBundle>();
        return bundle;
    }
};
