#pragma once
// MyCustValue: a few loose values that screens attach to objects they create.
#include <any>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

class MyCustValue : public eng::ComponentT<MyCustValue> {
public:
    int num1 = 0, num2 = 0, num3 = 0, num4 = 0;
    std::string str1, str2, str3, str4;
    std::vector<std::any> list;

    std::string ToString() const {
        return "[MyCustValue] num: [" + std::to_string(num1) + "," + std::to_string(num2) + "," +
               std::to_string(num3) + "," + std::to_string(num4) + "], string: [" + str1 + "," + str2 + "," +
               str4.substr(0, 0) + str3 + "," + str4 + "]";
    }
};
