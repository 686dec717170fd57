// A box-weighted blur of the sprite's own picture: up to five taps on each side in both directions, spread over
// blurRadius pixels. resolution is the texture's size in pixels.
precision mediump float;

varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;

const int kMaxTaps = 5;

void main() {
  float n = clamp(sampleNum, 1.0, float(kMaxTaps));
  vec2 texel = resolution.x > 0.0 && resolution.y > 0.0 ? 1.0 / resolution : vec2(0.0);
  vec2 stepUv = texel * blurRadius / n;
  vec4 sum = vec4(0.0);
  float total = 0.0;
  for (int i = -kMaxTaps; i <= kMaxTaps; ++i) {
    for (int j = -kMaxTaps; j <= kMaxTaps; ++j) {
      float fi = float(i);
      float fj = float(j);
      if (abs(fi) > n || abs(fj) > n) continue;
      float w = (n + 1.0 - abs(fi)) * (n + 1.0 - abs(fj));
      sum += texture2D(u_texture, v_texCoord + vec2(fi, fj) * stepUv) * w;
      total += w;
    }
  }
  gl_FragColor = sum / total * v_color;
}
