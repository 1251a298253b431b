/*
 * Computes the tween easing curves in single precision. Each family overrides the in, out and
 * in-out forms of (t, b, c, d). ForTransition maps a transition number to one shared, stateless
 * instance, and Evaluate calls that instance with the form chosen by the equation number. The
 * power families share one template whose out and in-out forms cover odd and even exponents
 * through a sign, and Bounce derives its in and in-out forms from its out form. The forms divide
 * by d, so d must not be zero.
 */
#include "scene/Easing.h"

#include <cmath>

namespace tween
{

namespace
{

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBackOvershoot = 1.70158f;
// The overshoot of the in-out form: 1.70158 x 1.525.
constexpr float kBackOvershootInOut = 2.5949094f;

// Multiplies x by itself p times; a p of 0 or less gives 1.
float Power(float x, int p)
{
    float r = 1.0f;
    for (int i = 0; i < p; ++i)
        r *= x;
    return r;
}

float Exp2(float x)
{
    return std::pow(2.0f, x);
}

} // namespace

// These are function-local statics, so each family is built once, on first use, and the returned
// pointers stay valid for the program's life.
const Easing* Easing::ForTransition(uint16_t transition)
{
    static const Linear linear;
    static const Sine sine;
    static const Quint quint;
    static const Quart quart;
    static const Quad quad;
    static const Expo expo;
    static const Elastic elastic;
    static const Cubic cubic;
    static const Circ circ;
    static const Bounce bounce;
    static const Back back;
    // The slot order must follow the transition numbers in Easing.h (kQuint is 2, kCubic 7);
    // moving an entry changes which curve a stored number plays.
    static const Easing* const table[kTransitionCount] = {&linear,  &sine,  &quint, &quart,  &quad, &expo,
                                                          &elastic, &cubic, &circ,  &bounce, &back};
    return transition < kTransitionCount ? table[transition] : nullptr;
}

float Easing::Evaluate(uint16_t transition, uint16_t equation, float t, float b, float c, float d)
{
    const Easing* easing = ForTransition(transition);
    // An unknown transition or equation gives 0, not b, so the tweened value drops to zero.
    if (!easing)
        return 0.0f;
    switch (equation)
    {
    case kEaseIn:
        return easing->EaseIn(t, b, c, d);
    case kEaseOut:
        return easing->EaseOut(t, b, c, d);
    case kEaseInOut:
        return easing->EaseInOut(t, b, c, d);
    default:
        return 0.0f;
    }
}

float Linear::EaseIn(float t, float b, float c, float d) const
{
    return c * t / d + b;
}

float Linear::EaseOut(float t, float b, float c, float d) const
{
    return c * t / d + b;
}

float Linear::EaseInOut(float t, float b, float c, float d) const
{
    return c * t / d + b;
}

float Sine::EaseIn(float t, float b, float c, float d) const
{
    // At t = 0 the cosine is 1, giving exactly b; at t = d it is near 0, giving about b + c.
    return -c * std::cos(t / d * kHalfPi) + c + b;
}

float Sine::EaseOut(float t, float b, float c, float d) const
{
    return c * std::sin(t / d * kHalfPi) + b;
}

float Sine::EaseInOut(float t, float b, float c, float d) const
{
    return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b;
}

float Quad::EaseIn(float t, float b, float c, float d) const
{
    const float u = t / d;
    return c * u * u + b;
}

float Quad::EaseOut(float t, float b, float c, float d) const
{
    const float u = t / d;
    return -c * u * (u - 2.0f) + b;
}

float Quad::EaseInOut(float t, float b, float c, float d) const
{
    // v runs 0..2 across the duration. At t = d/2, v is 1 and takes the second branch: w = 0, so
    // -c/2 (0 - 1) + b = b + c/2, which is where the first half ends.
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
        return c / 2.0f * v * v + b;
    const float w = v - 1.0f;
    return -c / 2.0f * (w * (w - 2.0f) - 1.0f) + b;
}

// Odd powers come back from below with c (w^P + 1), even ones with -c (w^P - 1): s carries the sign.
template <int P> float PowerEasing<P>::EaseIn(float t, float b, float c, float d) const
{
    return c * Power(t / d, P) + b;
}

template <int P> float PowerEasing<P>::EaseOut(float t, float b, float c, float d) const
{
    // At t = 0 the base is -1. For P = 3, s = 1 and c (-1 + 1) = 0; for P = 4, s = -1 and -c (1 -
    // 1) = 0. Both give b, and at t = d both give s · s · c = c above b.
    const float s = P % 2 ? 1.0f : -1.0f;
    return s * c * (Power(t / d - 1.0f, P) + s) + b;
}

template <int P> float PowerEasing<P>::EaseInOut(float t, float b, float c, float d) const
{
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
        return c / 2.0f * Power(v, P) + b;
    const float s = P % 2 ? 1.0f : -1.0f;
    return s * c / 2.0f * (Power(v - 2.0f, P) + 2.0f * s) + b;
}

// The header declares these extern, so Cubic, Quart and Quint link against these instantiations
// alone.
template class PowerEasing<3>;
template class PowerEasing<4>;
template class PowerEasing<5>;

float Expo::EaseIn(float t, float b, float c, float d) const
{
    // Without the guard, t = 0 would give about c/1024 above b (2 to the -10). The end guards of
    // the other forms pin b + c exactly in the same way.
    if (t == 0.0f)
        return b;
    return c * Exp2(10.0f * (t / d - 1.0f)) + b;
}

float Expo::EaseOut(float t, float b, float c, float d) const
{
    if (t == d)
        return b + c;
    return c * (1.0f - Exp2(-10.0f * t / d)) + b;
}

float Expo::EaseInOut(float t, float b, float c, float d) const
{
    if (t == 0.0f)
        return b;
    if (t == d)
        return b + c;
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
        return c / 2.0f * Exp2(10.0f * (v - 1.0f)) + b;
    return c / 2.0f * (2.0f - Exp2(-10.0f * (v - 1.0f))) + b;
}

float Circ::EaseIn(float t, float b, float c, float d) const
{
    // The root needs |u| ≤ 1; a t outside 0..d makes its argument negative and the result NaN.
    const float u = t / d;
    return -c * (std::sqrt(1.0f - u * u) - 1.0f) + b;
}

float Circ::EaseOut(float t, float b, float c, float d) const
{
    const float w = t / d - 1.0f;
    return c * std::sqrt(1.0f - w * w) + b;
}

float Circ::EaseInOut(float t, float b, float c, float d) const
{
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
        return -c / 2.0f * (std::sqrt(1.0f - v * v) - 1.0f) + b;
    const float w = v - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - w * w) + 1.0f) + b;
}

// The amplitude is the change itself, so the period's quarter is the phase shift.
float Elastic::EaseIn(float t, float b, float c, float d) const
{
    if (t == 0.0f)
        return b;
    const float u = t / d;
    if (u == 1.0f)
        return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    const float w = u - 1.0f;
    return -(c * Exp2(10.0f * w) * std::sin((w * d - s) * kTwoPi / p)) + b;
}

float Elastic::EaseOut(float t, float b, float c, float d) const
{
    if (t == 0.0f)
        return b;
    const float u = t / d;
    if (u == 1.0f)
        return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    return c * Exp2(-10.0f * u) * std::sin((u * d - s) * kTwoPi / p) + c + b;
}

float Elastic::EaseInOut(float t, float b, float c, float d) const
{
    if (t == 0.0f)
        return b;
    const float v = t / (d / 2.0f);
    if (v == 2.0f)
        return b + c;
    const float p = d * 0.45000002f;
    const float s = p / 4.0f;
    const float w = v - 1.0f;
    const float angle = (w * d - s) * kTwoPi / p;
    if (v < 1.0f)
        return -0.5f * (c * Exp2(10.0f * w) * std::sin(angle)) + b;
    return c * Exp2(-10.0f * w) * std::sin(angle) * 0.5f + c + b;
}

float Back::EaseIn(float t, float b, float c, float d) const
{
    const float u = t / d;
    // For u below 1.70158 / 2.70158, about 0.63, the value dips under b; at u = 1 it is c (2.70158
    // - 1.70158) + b = b + c.
    return c * u * u * ((kBackOvershoot + 1.0f) * u - kBackOvershoot) + b;
}

float Back::EaseOut(float t, float b, float c, float d) const
{
    const float w = t / d - 1.0f;
    return c * (w * w * ((kBackOvershoot + 1.0f) * w + kBackOvershoot) + 1.0f) + b;
}

float Back::EaseInOut(float t, float b, float c, float d) const
{
    const float s = kBackOvershootInOut;
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
        return c / 2.0f * (v * v * ((s + 1.0f) * v - s)) + b;
    const float w = v - 2.0f;
    return c / 2.0f * (w * w * ((s + 1.0f) * w + s) + 2.0f) + b;
}

float Bounce::EaseOut(float t, float b, float c, float d) const
{
    const float u = t / d;
    // The curve is made of four arcs of equal curvature. The first reaches c at its end (7.5625 ×
    // 0.36363637² ≈ 1), and the later arcs bottom out at 0.75, 0.9375 and 0.984375 of c.
    if (u < 0.36363637f)
        return c * (7.5625f * u * u) + b;
    if (u < 0.72727275f)
    {
        const float w = u - 0.54545456f;
        return c * (7.5625f * w * w + 0.75f) + b;
    }
    if (u < 0.9090909f)
    {
        const float w = u - 0.8181818f;
        return c * (7.5625f * w * w + 0.9375f) + b;
    }
    const float w = u - 0.95454544f;
    return c * (7.5625f * w * w + 0.984375f) + b;
}

// The in and in-out forms go through the virtual slots, so a family derived from this one bends them too.
float Bounce::EaseIn(float t, float b, float c, float d) const
{
    // At t = 0, EaseOut(d) is c, so c - c + b = b; at t = d, EaseOut(0) is 0, giving b + c.
    return c - EaseOut(d - t, 0.0f, c, d) + b;
}

float Bounce::EaseInOut(float t, float b, float c, float d) const
{
    // Each half runs at double speed with half the change. At t = d/2 the second branch gives
    // EaseOut(0) = 0, so the value is b + c/2.
    if (t < d / 2.0f)
        return EaseIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

} // namespace tween
