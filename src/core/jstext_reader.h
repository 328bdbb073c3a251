// One string table: a flat JSON object of keys and texts.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

class I18nService {
public:
    virtual ~I18nService() = default;

    virtual void addFile(std::string_view bytes) = 0;
    virtual void addDict(const Value& object) = 0;

    // The key's text, or the key itself when it has none.
    virtual std::string translate(std::string_view key) = 0;
};

class JstextReader final : public I18nService {
public:
    void addFile(std::string_view bytes) override;

    // Shares the record: keys that are asked for in vain are noted in it, each as its own text.
    void addDict(const Value& object) override;

    // Without a table, warns and gives "???".
    std::string translate(std::string_view key) override;

private:
    Value strings_map_;
};

}  // namespace apsis
