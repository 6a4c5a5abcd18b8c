// EnvScope: sets an environment variable for a scope, and restores it.
#pragma once

#include <cstdlib>
#include <string>

class EnvScope {
public:
    EnvScope(const char* name, const std::string& value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old, mHad = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvScope()
    {
        if (mHad)
            ::setenv(mName, mOld.c_str(), 1);
        else
            ::unsetenv(mName);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* mName;
    std::string mOld;
    bool mHad = false;
};
