// An ad request as a network receives it: the extras a publisher adds (such as "npa") and nothing else.
// Engine layer: plain data, depends on nothing.
#pragma once

#include <map>
#include <string>

namespace platform::ads {

struct AdRequest {
    std::map<std::string, std::string> extras;

    // The extra's value, or empty when the request does not carry it.
    std::string extra(const std::string& key) const {
        const auto it = extras.find(key);
        return it == extras.end() ? std::string() : it->second;
    }
};

class AdRequestBuilder {
public:
    AdRequestBuilder& addExtra(std::string key, std::string value) {
        request_.extras[std::move(key)] = std::move(value);
        return *this;
    }
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace platform::ads
