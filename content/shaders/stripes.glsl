// Patterns that smooth their own edges, since the lower tiers have no anti-aliasing.

#ifdef FRAGMENT
// 0 below the edge and 1 above it, blended over `pixel`.
float Edge(float edge, float value, float pixel) { return clamp((value - edge) / pixel + 0.5, 0.0, 1.0); }

// 0 and 1 by turns, each for half a unit, fading to a half where they are too fine to see.
float Stripes(float value, float pixel) {
    float stripe = Edge(0.25, abs(fract(value) - 0.5), pixel);
    return mix(stripe, 0.5, clamp(pixel * 3.0 - 0.6, 0.0, 1.0));
}
#endif
