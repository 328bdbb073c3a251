#include "scene/xml.h"

#include <gtest/gtest.h>

namespace apsis {
namespace {

TEST(Xml, AnswersQueriesInDocumentOrder) {
    const XmlDocument root = XmlNode::parse(R"(<?xml version="1.0"?><!-- index -->
        <ul><li n='1.5'><a href="a&amp;b">Бой</a><ul><li n="x"/></ul></li><li/></ul>)");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->children("li").size(), 2u);
    const auto items = root->descendants("li");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->parent()->parent(), items[0]);
    EXPECT_EQ(items[0]->number("n"), 1.5);
    EXPECT_EQ(items[1]->number("n", 7), 7);
    EXPECT_EQ(root->descendant("a")->attribute("href"), "a&b");
    EXPECT_EQ(root->child("a"), nullptr);
}

TEST(Xml, KeepsProseAsItWasWritten) {
    const std::string prose = "<p class=\"a\"><b>1</b> <i>2</i>&nbsp;&lt;<br/></p>";
    EXPECT_EQ(XmlNode::parse(prose)->toString(), prose);
    EXPECT_EQ(XmlNode::parse("<p>&#1071;&#x44F;&what;<![CDATA[<&amp;]]></p>")->text(), "Яя&what;<&amp;");
}

TEST(Xml, ReportsMalformedInput) {
    std::string bottomless;
    for (int i = 0; i < 100000; ++i) bottomless += "<a>";
    for (const std::string& source :
         {std::string(), std::string("text"), std::string("<a>"), std::string("<a></b>"),
          std::string("<a/><a/>"), std::string("<a b=c/>"), std::string("<a b='c/>"),
          std::string("<a><!-- </a>"), bottomless}) {
        std::string error;
        EXPECT_FALSE(XmlNode::parse(source, &error)) << source.substr(0, 20);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace apsis
