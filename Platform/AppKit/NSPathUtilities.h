#pragma once
// Where the user's standard folders are. Here the user's domain is the home folder named by HOME.

#include <string>
#include <vector>

enum NSSearchPathDirectory : unsigned {
    NSDocumentDirectory = 9,
};

enum NSSearchPathDomainMask : unsigned {
    NSUserDomainMask = 1,
};

// The folders of that kind in those domains, first the preferred one. NSDocumentDirectory in the
// user's domain is $HOME/Documents ("~/Documents" without tilde expansion); the list is empty when
// HOME is unset or not an absolute path. The folders need not exist.
std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                             NSSearchPathDomainMask domainMask,
                                                             bool expandTilde);
