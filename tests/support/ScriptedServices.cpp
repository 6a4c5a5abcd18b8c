#include "tests/support/ScriptedServices.h"

#include <ctime>

#include <gtest/gtest.h>

namespace {

const char* KindName(ScriptedServices::Kind k)
{
    switch (k) {
    case ScriptedServices::Kind::Alert: return "alert";
    case ScriptedServices::Kind::Ask: return "question";
    case ScriptedServices::Kind::Ask3: return "three-way question";
    case ScriptedServices::Kind::AskText: return "text prompt";
    case ScriptedServices::Kind::OpenFile: return "open panel";
    case ScriptedServices::Kind::SaveFile: return "save panel";
    case ScriptedServices::Kind::Choose: return "choice";
    }
    return "?";
}

ScriptedServices::Step MakeStep(ScriptedServices::Kind kind, const std::string& substring)
{
    ScriptedServices::Step s;
    s.kind = kind;
    s.expectSubstring = substring;
    return s;
}

} // namespace

ScriptedServices::ScriptedServices() : mPrevious(&CPGetServices())
{
    SetNow(2024, 2, 10);
    CPSetServices(this);
}

ScriptedServices::~ScriptedServices()
{
    if (&CPGetServices() == this)
        CPSetServices(mPrevious == this ? nullptr : mPrevious);
}

void ScriptedServices::SetNow(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    now = std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

ScriptedServices& ScriptedServices::ExpectAlert(const std::string& s)
{
    mSteps.push_back(MakeStep(Kind::Alert, s));
    return *this;
}

ScriptedServices& ScriptedServices::ExpectAsk(const std::string& s, bool answer)
{
    Step st = MakeStep(Kind::Ask, s);
    st.answer = answer;
    mSteps.push_back(st);
    return *this;
}

ScriptedServices& ScriptedServices::ExpectAsk3(const std::string& s, int choice)
{
    Step st = MakeStep(Kind::Ask3, s);
    st.choice = choice;
    mSteps.push_back(st);
    return *this;
}

ScriptedServices& ScriptedServices::ExpectAskText(const std::string& s, const std::string& answer, bool ok)
{
    Step st = MakeStep(Kind::AskText, s);
    st.text = answer;
    st.answer = ok;
    mSteps.push_back(st);
    return *this;
}

ScriptedServices& ScriptedServices::ExpectOpenFile(const std::string& path, bool ok)
{
    Step st = MakeStep(Kind::OpenFile, "");
    st.text = path;
    st.answer = ok;
    mSteps.push_back(st);
    return *this;
}

ScriptedServices& ScriptedServices::ExpectSaveFile(const std::string& path, bool ok, bool replacing)
{
    Step st = MakeStep(Kind::SaveFile, "");
    st.text = path;
    st.answer = ok;
    st.replacing = replacing;
    mSteps.push_back(st);
    return *this;
}

ScriptedServices& ScriptedServices::ExpectChoose(const std::string& s, int choice, bool ok)
{
    Step st = MakeStep(Kind::Choose, s);
    st.choice = choice;
    st.answer = ok;
    mSteps.push_back(st);
    return *this;
}

ScriptedServices& ScriptedServices::ExpectChooseSeveral(const std::string& s, std::vector<int> choices, bool ok)
{
    Step st = MakeStep(Kind::Choose, s);
    st.choices = std::move(choices);
    st.answer = ok;
    mSteps.push_back(st);
    return *this;
}

bool ScriptedServices::ChooseItems(const PString& title, const std::vector<PString>& items, std::vector<int>& chosen)
{
    lastChoiceItems.clear();
    for (const PString& item : items)
        lastChoiceItems.push_back(item.ToUTF8());
    lastPreselected = chosen;
    Step s = Next(Kind::Choose, title.ToUTF8());
    if (s.answer)
        chosen = s.choices.empty() ? std::vector<int>{s.choice} : s.choices;
    return s.answer;
}

bool ScriptedServices::ChooseItem(const PString& title, const std::vector<PString>& items, int& choice)
{
    lastChoiceItems.clear();
    for (const PString& item : items)
        lastChoiceItems.push_back(item.ToUTF8());
    Step s = Next(Kind::Choose, title.ToUTF8());
    if (s.answer)
        choice = s.choice;
    return s.answer;
}

void ScriptedServices::VerifyAllConsumed()
{
    for (const Step& s : mSteps)
        ADD_FAILURE() << "expected " << KindName(s.kind) << " \"" << s.expectSubstring
                      << "\" never came";
    mSteps.clear();
}

ScriptedServices::Step ScriptedServices::Next(Kind kind, const std::string& message)
{
    messages.push_back(message);
    if (mSteps.empty()) {
        ADD_FAILURE() << "unexpected " << KindName(kind) << ": \"" << message << "\"";
        Step cancel = MakeStep(kind, "");
        cancel.answer = false;
        cancel.choice = 3;
        return cancel;
    }
    Step s = mSteps.front();
    mSteps.pop_front();
    if (s.kind != kind)
        ADD_FAILURE() << "expected " << KindName(s.kind) << " \"" << s.expectSubstring << "\", got "
                      << KindName(kind) << " \"" << message << "\"";
    else if (!s.expectSubstring.empty() && message.find(s.expectSubstring) == std::string::npos)
        ADD_FAILURE() << "expected " << KindName(kind) << " containing \"" << s.expectSubstring
                      << "\", got \"" << message << "\"";
    return s;
}

void ScriptedServices::Alert(CPAlertKind, const PString& message)
{
    Next(Kind::Alert, message.ToUTF8());
}

bool ScriptedServices::Ask(CPAlertKind, const PString& message, const PString&, const PString&)
{
    return Next(Kind::Ask, message.ToUTF8()).answer;
}

bool ScriptedServices::AskDefaultCancel(CPAlertKind kind, const PString& message, const PString& ok,
                                        const PString& cancel)
{
    questionsDefaultCancel.push_back(message.ToUTF8());
    return Ask(kind, message, ok, cancel);
}

int ScriptedServices::Ask3(CPAlertKind, const PString& message, const PString&, const PString&,
                           const PString&)
{
    return Next(Kind::Ask3, message.ToUTF8()).choice;
}

bool ScriptedServices::AskText(const PString& message, PString& text, bool secret)
{
    lastAskTextSecret = secret;
    lastAskTextStart = text.ToUTF8();
    Step s = Next(Kind::AskText, message.ToUTF8());
    if (s.answer)
        text = PString::FromUTF8(s.text);
    return s.answer;
}

bool ScriptedServices::ChooseOpenFile(const CPFilePanelRequest& request, std::string& path)
{
    lastPanel = request;
    Step s = Next(Kind::OpenFile, request.prompt.ToUTF8());
    if (s.answer)
        path = s.text;
    return s.answer;
}

bool ScriptedServices::ChooseSaveFile(const CPFilePanelRequest& request, std::string& path, bool& replacing)
{
    lastPanel = request;
    Step s = Next(Kind::SaveFile, request.prompt.ToUTF8());
    if (s.answer) {
        path = s.text;
        replacing = s.replacing;
    }
    return s.answer;
}
