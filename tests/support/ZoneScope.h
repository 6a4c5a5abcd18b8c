// ZoneScope: runs a block in another time zone, then puts Paris back.
#pragma once

#include <cstdlib>
#include <ctime>

class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope()
    {
        ::setenv("TZ", "Europe/Paris", 1);
        ::tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;
};
