// The start-up steps that only the desktop and mobile builds run, and their access to the storage folder.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis {

struct HttpRequest;
struct Invocation;

// Which remote assets ship with the game, and which are never cached.
struct CacheRewriteRules {
    // What follows this in an address is a path inside `local_folder` of the installation.
    std::string marker;
    std::string uncached_host;
    std::string local_folder;
};

class zunBootstrapMiniExe {
public:
    static inline std::vector<std::string> COMMANDLINE_OPTS;
    static inline std::string COMMANDLINE_DIR;

    // Must run before zunBootstrapMiniWeb's step of the same name.
    static void amust_initWithStage(int stage_width, int stage_height);
    static void amust_initWithInvocation(const Invocation& invocation,
                                         const CacheRewriteRules& cache_rewrite_rules);

    // The native path of a file in the storage folder.
    static std::string getAppFile(std::string_view name);
    // Null for a file that is missing or does not parse.
    static Value loadJsFile(std::string_view name);
    static void saveJsFile(std::string_view name, const Value& content);

    static void setupUrlRequest(const CacheRewriteRules& rules, HttpRequest& request);
    // The address of the local copy, if there is one. Each address is looked up once a run.
    static std::string urlRewrite(const CacheRewriteRules& rules, const std::string& url);

private:
    static inline std::map<std::string, std::string> LOCAL_RESOLVEDPATHS;
};

}  // namespace apsis
