// XML, and the help pages that are written in it.
#include "game/widgets/help/help_site.h"
#include "scene/xml.h"
#include "support/core_environment.h"
#include "support/target.h"

void apsis::fuzz(const std::string& input) {
    const CoreEnvironment core;
    if (const XmlDocument root = XmlNode::parse(input)) {
        const XmlDocument again = XmlNode::parse(root->toString());
        insist(again && again->text() == root->text(), "written XML does not read back");
    }

    // This runs even when the input is no XML: the same text is read as an article and then as an
    // index. The results are dropped, so the calls only have to return.
    HelpArticle::parse(input);
    const HelpIndex index = HelpIndex::parse(input, "http://127.0.0.1/help/index.html");
    for (const HelpPage& page : index.pages_order) index.contentOf(index.resolve(page.parent_id));
}
