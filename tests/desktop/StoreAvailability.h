// Whether the desktop's stores can be used in this run, and why not.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Why the store cannot be used here, or empty when it can; asked once per run.
std::string StoreUnavailable();
// The same for the address book, whose factory starts apart.
std::string AddressBookUnavailable();

#define REQUIRE_STORE()                                   \
    do {                                                  \
        const std::string why = StoreUnavailable();       \
        if (!why.empty())                                 \
            GTEST_SKIP() << why;                          \
    } while (0)

#define REQUIRE_ADDRESS_BOOK()                            \
    do {                                                  \
        const std::string why = AddressBookUnavailable(); \
        if (!why.empty())                                 \
            GTEST_SKIP() << why;                          \
    } while (0)
