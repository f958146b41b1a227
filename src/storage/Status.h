#pragma once
// Yes/no answers and integer flags: on at 100, off at -100.
namespace q3d {

struct Status {
    static constexpr int YES = 100;
    static constexpr int NO = -100;
    static constexpr int UNLIMITED = 99;
};

}  // namespace q3d
