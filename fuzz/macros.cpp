// Text macros, in a text that is also a parameter and the text of a key, so that it can refer to itself.
#include "support/core_environment.h"
#include "support/target.h"

void apsis::fuzz(const std::string& input) {
    const CoreEnvironment core;
    zunI18nMan::addLocaleDict("ru", Value::record({{"SELF", input}, {"OTHER", "%(.gender? 1[he] or[she])"}}));
    zunI18nMan::applyTextMacros(input, {Value::record({{"self", input}, {"gender", 1}, {"none", nullptr}})});
}
