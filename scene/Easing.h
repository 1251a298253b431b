#pragma once

#include <cstdint>

// The easing families of the tweener. Each maps (t elapsed, b start, c change, d duration) to a value, in
// single precision; t runs from 0 to d. The numbers below are the transition and equation numbers that
// tweens and scripts use.
namespace tween
{

constexpr uint16_t kLinear = 0;
constexpr uint16_t kSine = 1;
constexpr uint16_t kQuint = 2;
constexpr uint16_t kQuart = 3;
constexpr uint16_t kQuad = 4;
constexpr uint16_t kExpo = 5;
constexpr uint16_t kElastic = 6;
constexpr uint16_t kCubic = 7;
constexpr uint16_t kCirc = 8;
constexpr uint16_t kBounce = 9;
constexpr uint16_t kBack = 10;
constexpr uint16_t kTransitionCount = 11;

constexpr uint16_t kEaseIn = 0;
constexpr uint16_t kEaseOut = 1;
constexpr uint16_t kEaseInOut = 2;

class Easing
{
  public:
    virtual ~Easing() = default;
    virtual float EaseIn(float t, float b, float c, float d) const = 0;
    virtual float EaseOut(float t, float b, float c, float d) const = 0;
    virtual float EaseInOut(float t, float b, float c, float d) const = 0;

    /// The shared instance of a transition number; null outside 0..10.
    static const Easing* ForTransition(uint16_t transition);
    /// The value of a transition and equation at t; 0 for an unknown transition or equation.
    static float Evaluate(uint16_t transition, uint16_t equation, float t, float b, float c, float d);
};

// The power families: t^P in, and its mirror out and in-out.
template <int P> class PowerEasing : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

extern template class PowerEasing<3>;
extern template class PowerEasing<4>;
extern template class PowerEasing<5>;

class Cubic : public PowerEasing<3>
{
};

class Quart : public PowerEasing<4>
{
};

class Quint : public PowerEasing<5>
{
};

class Linear : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

class Sine : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

class Quad : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

class Expo : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

class Elastic : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

class Circ : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

class Bounce : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

class Back : public Easing
{
  public:
    float EaseIn(float t, float b, float c, float d) const override;
    float EaseOut(float t, float b, float c, float d) const override;
    float EaseInOut(float t, float b, float c, float d) const override;
};

} // namespace tween
