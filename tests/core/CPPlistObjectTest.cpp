// Property-list objects: dictionaries of every size against a plain model of their
// entries, and the XML text of every kind of value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/formats/CPPlistObject.h"

namespace {

using Model = std::vector<std::pair<std::string, SInt64>>;

void ExpectSame(const CPPlistObject& dict, const Model& model, const std::string& where)
{
    ASSERT_EQ(dict.Count(), model.size()) << where;
    for (size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(dict.Entries()[i].first, model[i].first) << where;
        CPPlistRef v = dict.Get(model[i].first);
        ASSERT_TRUE(v) << where << " " << model[i].first;
        EXPECT_EQ(v->IntegerValue(), model[i].second) << where << " " << model[i].first;
    }
    EXPECT_FALSE(dict.Get("absent")) << where;
    EXPECT_FALSE(dict.Get("")) << where;
}

} // namespace

TEST(PlistObject, DictionariesOfEverySizeKeepOrderReplaceInPlaceAndRemove)
{
    for (size_t size : {0u, 1u, 5u, 15u, 16u, 17u, 40u, 300u}) {
        const std::string where = "size " + std::to_string(size);
        CPPlistRef dict = CPPlistObject::NewDictionary();
        Model model;
        for (size_t i = 0; i < size; ++i) {
            // Keys that share prefixes and lengths.
            const std::string key = "k" + std::to_string(i * 7 % 1000);
            ASSERT_TRUE(dict->Set(key, CPPlistObject::NewInteger(SInt64(i))));
            model.emplace_back(key, SInt64(i));
        }
        ExpectSame(*dict, model, where + " made");
        // Every third replaced where it stands.
        for (size_t i = 0; i < size; i += 3) {
            dict->Set(model[i].first, CPPlistObject::NewInteger(-SInt64(i) - 1));
            model[i].second = -SInt64(i) - 1;
        }
        ExpectSame(*dict, model, where + " replaced");
        // Every fourth removed, from the end, down across the small sizes.
        for (size_t i = (size + 3) / 4 * 4; i >= 4; i -= 4) {
            if (i >= model.size())
                continue;
            EXPECT_TRUE(dict->Remove(model[i].first));
            EXPECT_FALSE(dict->Remove(model[i].first));
            model.erase(model.begin() + std::ptrdiff_t(i));
        }
        ExpectSame(*dict, model, where + " removed");
        // Then emptied from the front, one key added back once it is down to ten.
        bool added = false;
        while (model.size() > 2) {
            EXPECT_TRUE(dict->Remove(model.front().first));
            model.erase(model.begin());
            if (model.size() == 10 && !added) {
                dict->Set("again", CPPlistObject::NewInteger(99));
                model.emplace_back("again", 99);
                added = true;
            }
        }
        ExpectSame(*dict, model, where + " emptied");
        ExpectSame(*dict->Copy(), model, where + " copied");
    }
    CPPlistRef notDict = CPPlistObject::NewArray();
    EXPECT_FALSE(notDict->Set("a", CPPlistObject::NewInteger(1)));
    EXPECT_FALSE(notDict->Get("a"));
}

TEST(PlistObject, EveryKindIsWrittenAsItAlwaysWas)
{
    CPPlistRef root = CPPlistObject::NewDictionary();
    root->Set("texte", CPPlistObject::NewString("Café & thé <à> \"4,25 €\" 'x'\ttab\nligne\rretour\x7f" "fin\x01"
                                                "\xff" "bad"));
    root->Set("vide", CPPlistObject::NewString(""));
    root->Set("a&b<c>", CPPlistObject::NewInteger(-42));
    root->Set("grand", CPPlistObject::NewInteger(std::numeric_limits<SInt64>::min()));
    CPPlistRef reals = CPPlistObject::NewArray();
    for (double v : {0.0, -0.0, 0.1 + 0.2, 1234.5, -4.25, 1e300, 5e-324, std::nan(""),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        reals->Append(CPPlistObject::NewReal(v));
    root->Set("reels", reals);
    root->Set("oui", CPPlistObject::NewBoolean(true));
    root->Set("non", CPPlistObject::NewBoolean(false));
    CPPlistRef dates = CPPlistObject::NewArray();
    for (double v : {0.0, 1766228400.0, -2082844800.0, -1.5, 86399.9, 253402300799.0, 253402300800.0,
                     -62135596801.0, -62167219201.0})
        dates->Append(CPPlistObject::NewDate(v));
    root->Set("dates", dates);
    root->Set("donnees", CPPlistObject::NewData({0, 1, 2, 250, 255}));
    root->Set("dict vide", CPPlistObject::NewDictionary());
    root->Set("liste vide", CPPlistObject::NewArray());
    CPPlistRef inner = CPPlistObject::NewArray();
    CPPlistRef deep = CPPlistObject::NewDictionary();
    deep->Set("profond", CPPlistObject::NewArray());
    deep->Get("profond")->Append(CPPlistObject::NewString("bas"));
    inner->Append(deep);
    inner->Append(CPPlistObject::NewInteger(7));
    root->Set("imbrique", inner);
    const std::string expected = R"plist(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>texte</key>
	<string>Café &amp; thé &lt;à&gt; &quot;4,25 €&quot; 'x'	tab
ligne&#13;retour&#127;fin�bad</string>
	<key>vide</key>
	<string></string>
	<key>a&amp;b&lt;c&gt;</key>
	<integer>-42</integer>
	<key>grand</key>
	<integer>-9223372036854775808</integer>
	<key>reels</key>
	<array>
		<real>0</real>
		<real>-0</real>
		<real>0.30000000000000004</real>
		<real>1234.5</real>
		<real>-4.25</real>
		<real>1e+300</real>
		<real>5e-324</real>
		<real>nan</real>
		<real>+inf</real>
		<real>-inf</real>
	</array>
	<key>oui</key>
	<true/>
	<key>non</key>
	<false/>
	<key>dates</key>
	<array>
		<date>1970-01-01T00:00:00Z</date>
		<date>2025-12-20T11:00:00Z</date>
		<date>1904-01-01T00:00:00Z</date>
		<date>1969-12-31T23:59:58Z</date>
		<date>1970-01-01T23:59:59Z</date>
		<date>9999-12-31T23:59:59Z</date>
		<date>10000-01-01T00:00:00Z</date>
		<date>0000-12-31T23:59:59Z</date>
		<date>-001-12-31T23:59:59Z</date>
	</array>
	<key>donnees</key>
	<data>AAEC+v8=</data>
	<key>dict vide</key>
	<dict/>
	<key>liste vide</key>
	<array/>
	<key>imbrique</key>
	<array>
		<dict>
			<key>profond</key>
			<array>
				<string>bas</string>
			</array>
		</dict>
		<integer>7</integer>
	</array>
</dict>
</plist>
)plist";
    EXPECT_EQ(CPPlistToXML(*root), expected);
    // The same bytes in a file; a smaller tree written after it leaves nothing of it.
    const std::string path = ::testing::TempDir() + "plist-object-test.plist";
    const auto fileBytes = [&] {
        std::string bytes;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char chunk[4096];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
                bytes.append(chunk, n);
            std::fclose(file);
        }
        return bytes;
    };
    ASSERT_TRUE(CPPlistWriteFile(path, *root));
    EXPECT_EQ(fileBytes(), expected);
    ASSERT_TRUE(CPPlistWriteFile(path, *deep));
    EXPECT_EQ(fileBytes(), CPPlistToXML(*deep));
    std::remove(path.c_str());
}
