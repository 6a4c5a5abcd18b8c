// A command target for control tests: answers the states it was given and records the
// commands it runs.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/CPCommandHandler.h"

class RecordingTarget : public CPCommandHandler {
public:
    struct State {
        bool enabled = true;
        bool marked = false;
    };
    std::map<CPCommand, State> states;   // commands absent here are not handled
    std::vector<CPCommand> runs;
    std::function<void(CPCommand)> onRun;

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        auto it = states.find(command);
        if (it == states.end())
            return false;
        enabled = it->second.enabled;
        marked = it->second.marked;
        return true;
    }
    bool RunCommand(CPCommand command) override
    {
        runs.push_back(command);
        if (onRun)
            onRun(command);
        return true;
    }
};
