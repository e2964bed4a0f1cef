in vec2 vUV;
uniform sampler2D uSource;
out vec4 fragColor;

void main() {
    fragColor = texture(uSource, vUV);
}
