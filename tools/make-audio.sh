#!/usr/bin/env bash
# Writes the game's sounds under assets/audio/: the main theme and the effects, synthesised with sox, and the
# voice clips of every language, spoken with espeak-ng. Mono OGG at a low bit rate, to keep the repository small.
# Needs sox (with OGG support) and espeak-ng; only authors run it.
set -euo pipefail
mkdir -p "$(dirname "$0")/../assets/audio"
cd "$(dirname "$0")/../assets/audio"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

ogg() { sox "$1" -r 22050 -c 1 -C 0 "$2"; }

# ---- Music: a light two-voice tune, four bars twice, with a soft bass -----------------------------------------
mkdir -p music sfx
melody=(E4 G4 A4 G4  E4 D4 C4 D4  E4 G4 A4 C5  B4 A4 G4 G4  A4 C5 D5 C5  A4 G4 E4 G4  A4 G4 E4 D4  C4 D4 C4 C4)
bass=(C3 C3 A2 A2 F2 F2 G2 G2)
parts=()
for i in "${!melody[@]}"; do
    sox -n -r 22050 -c 1 "$tmp/m$i.wav" synth 0.3 pluck "${melody[$i]}" fade 0 0.3 0.12 vol 0.5
    parts+=("$tmp/m$i.wav")
done
sox "${parts[@]}" "$tmp/melody.wav"
parts=()
for i in "${!bass[@]}"; do
    sox -n -r 22050 -c 1 "$tmp/b$i.wav" synth 1.2 triangle "${bass[$i]}" fade 0.05 1.2 0.3 vol 0.25
    parts+=("$tmp/b$i.wav")
done
sox "${parts[@]}" "$tmp/bass.wav"
sox -m "$tmp/melody.wav" "$tmp/bass.wav" "$tmp/once.wav"
sox "$tmp/once.wav" "$tmp/once.wav" "$tmp/theme.wav" fade 0.2 -0 1.0
ogg "$tmp/theme.wav" music/main_theme.ogg

# ---- Effects ----------------------------------------------------------------------------------------------------
sox -n -r 22050 -c 1 "$tmp/click.wav" synth 0.06 sine 880 fade 0 0.06 0.04 vol 0.6
ogg "$tmp/click.wav" sfx/click.ogg
for n in C5 E5 G5 C6; do sox -n -r 22050 -c 1 "$tmp/g$n.wav" synth 0.12 sine "$n" fade 0 0.12 0.06 vol 0.5; done
sox "$tmp/gC5.wav" "$tmp/gE5.wav" "$tmp/gG5.wav" "$tmp/gC6.wav" "$tmp/gem.wav"
ogg "$tmp/gem.wav" sfx/gem.ogg
sox -n -r 22050 -c 1 "$tmp/whoosh.wav" synth 0.5 pinknoise fade q 0.2 0.5 0.3 bandpass 1200 2q vol 0.7
ogg "$tmp/whoosh.wav" sfx/whoosh.ogg
for n in C5 E5 G5; do sox -n -r 22050 -c 1 "$tmp/w$n.wav" synth 0.18 pluck "$n" vol 0.6; done
sox -n -r 22050 -c 1 "$tmp/wEnd.wav" synth 0.7 pluck C6 fade 0 0.7 0.4 vol 0.6
sox "$tmp/wC5.wav" "$tmp/wE5.wav" "$tmp/wG5.wav" "$tmp/wEnd.wav" "$tmp/win.wav"
ogg "$tmp/win.wav" sfx/win.ogg
for n in G4 F4 D4; do sox -n -r 22050 -c 1 "$tmp/l$n.wav" synth 0.25 triangle "$n" vol 0.5; done
sox -n -r 22050 -c 1 "$tmp/lEnd.wav" synth 0.8 triangle B3 fade 0 0.8 0.5 vol 0.5
sox "$tmp/lG4.wav" "$tmp/lF4.wav" "$tmp/lD4.wav" "$tmp/lEnd.wav" "$tmp/lose.wav"
ogg "$tmp/lose.wav" sfx/lose.ogg

# ---- Voices: the same clip names in every language ---------------------------------------------------------------
# Each character's voice: espeak-ng variant, pitch and speed.
declare -A VOICE=(
    [teacher]="+f2 -p 45 -s 150" [robert]="+m3 -p 70 -s 160" [erica]="+f4 -p 80 -s 170"
    [dennis]="+m2 -p 65 -s 170" [amira]="+f3 -p 75 -s 160" [tom]="+m4 -p 60 -s 175"
)
declare -A HELLO=([en]="Hi there!" [nl]="Hoi!" [el]="Γεια σου!" [it]="Ciao!")
declare -A TEACHER_HELLO=([en]="Good morning, everyone!" [nl]="Goedemorgen allemaal!" [el]="Καλημέρα σε όλους!" [it]="Buongiorno a tutti!")
declare -A THANKS=([en]="Thank you!" [nl]="Dank je wel!" [el]="Ευχαριστώ!" [it]="Grazie!")
declare -A LAUGH=([en]="Ha ha ha ha!" [nl]="Ha ha ha ha!" [el]="Χα χα χα χα!" [it]="Ah ah ah ah!")
for lang in en nl el it; do
    mkdir -p "voices/$lang"
    for who in "${!VOICE[@]}"; do
        read -r variant pitchFlag pitch speedFlag speed <<<"${VOICE[$who]}"
        hello="${HELLO[$lang]}"
        [[ $who == teacher ]] && hello="${TEACHER_HELLO[$lang]}"
        espeak-ng -v "$lang$variant" "$pitchFlag" "$pitch" "$speedFlag" "$speed" -w "$tmp/v.wav" "$hello"
        ogg "$tmp/v.wav" "voices/$lang/${who}_hello.ogg"
        espeak-ng -v "$lang$variant" "$pitchFlag" "$pitch" "$speedFlag" "$speed" -w "$tmp/v.wav" "${THANKS[$lang]}"
        ogg "$tmp/v.wav" "voices/$lang/${who}_thanks.ogg"
    done
    espeak-ng -v "$lang+f5" -p 95 -s 190 -w "$tmp/v.wav" "${LAUGH[$lang]}"
    sox "$tmp/v.wav" "$tmp/laugh.wav" reverb 40
    ogg "$tmp/laugh.wav" "voices/$lang/witch_laugh.ogg"
done
echo "make-audio: $(find . -name '*.ogg' | wc -l) clips"
