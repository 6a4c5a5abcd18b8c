#include <gtest/gtest.h>

#include "core/text/PString.h"
#include "core/text/VariablesInfos.h"

TEST(VariablesInfos, SetClipsEachTextTo32Characters)
{
    VariablesInfos infos;
    PString longName(std::string(40, 'n').c_str());
    VariablesInfos::Set(infos, longName, PString("Date courante"), 1);
    EXPECT_EQ(infos.name[0], 32);
    EXPECT_EQ(infos.name[32], 'n');
    EXPECT_EQ(PString(infos.text).ToStdString(), "Date courante");
    EXPECT_EQ(infos.flag, 1);

    VariablesInfos::Clear(infos);
    EXPECT_EQ(infos.name[0], 0);
    EXPECT_EQ(infos.text[0], 0);
    EXPECT_EQ(infos.flag, 0);
}
