#!/usr/bin/env bash
# Writes the game's sounds under assets/audio/: the main theme (stereo, a few minutes, looping) and the effects,
# synthesised with sox, and the voice clips of every language, spoken with espeak-ng. OGG Vorbis, compressed so that
# the repository stays small. Needs sox (with OGG support) and espeak-ng; only authors run it.
#
# Every sound is one file named as the game names it (audio/music/<name>.ogg, audio/sfx/<name>.ogg,
# audio/voices/<lang>/<name>.ogg): an artist may replace any of them with a recording of the same name and format.
# Run it with a name (tools/make-audio.sh music | sfx | voices) to remake only that group.
set -euo pipefail
mkdir -p "$(dirname "$0")/../assets/audio"
cd "$(dirname "$0")/../assets/audio"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
only="${1:-all}"

RATE=44100
# Vorbis quality: the theme at 0 (about 64 kbit/s in stereo), the short clips higher so that speech stays clear.
ogg_music() { sox "$1" -r "$RATE" -c 2 -C 0 "$2"; }
ogg_clip() { sox "$1" -r "$RATE" -c 1 -C 4 "$2"; }

# ---- Music: "main_theme", a calm tune in C major at 96 beats a minute ------------------------------------------
# Eight sections of eight bars (2.5 seconds a bar): intro, theme, answer, theme with arpeggios, bridge, answer, theme,
# outro, about 2 minutes 40 seconds, ending where it began so that the loop is seamless. Pad and percussion spread
# over both sides, the melody a little left, the arpeggios a little right, the bass in the middle.
make_music() {
    local BEAT=0.625
    local EIGHTH=0.3125
    declare -A CHORD=([C]="C4 E4 G4" [Am]="A3 C4 E4" [F]="F3 A3 C4" [G]="G3 B3 D4" [Dm]="D4 F4 A4" [Em]="E3 G3 B3")
    declare -A ROOT=([C]=C2 [Am]=A1 [F]=F2 [G]=G1 [Dm]=D2 [Em]=E2)
    local verse=(C Am F G C Am F G)
    local bridge=(Dm G Em Am F G C G)
    # Melodies: one note per beat (four a bar), "-" holds the note before, "." is a rest.
    local theme=(E5 - G5 A5  G5 - E5 D5  C5 - D5 E5  D5 - - .  E5 - G5 A5  C6 - B5 A5  G5 - E5 D5  C5 - - .)
    local answer=(A4 C5 E5 -  D5 C5 A4 -  F4 A4 C5 -  B4 - G4 .  A4 C5 E5 G5  F5 E5 D5 C5  D5 - B4 G4  C5 - - .)
    local bridge_tune=(F5 - E5 D5  D5 - B4 G4  G5 - E5 B4  C5 - A4 .  A4 - C5 F5  G5 - F5 D5  E5 - - G5  D5 - - .)
    local sections=(intro theme answer theme_arp bridge answer theme outro)

    local n=0
    note() { # instrument note seconds -> file name (cached)
        local inst=$1 pitch=$2 dur=$3 f="$tmp/n_$1_$2_$3.wav"
        if [[ ! -f $f ]]; then
            case $inst in
                lead) sox -n -r $RATE -c 1 "$f" synth "$dur" pluck "$pitch" synth "$dur" sine mix "$pitch" fade 0.01 "$dur" 0.25 vol 0.42 ;;
                arp) sox -n -r $RATE -c 1 "$f" synth "$dur" pluck "$pitch" fade 0 "$dur" 0.2 vol 0.22 ;;
                bass) sox -n -r $RATE -c 1 "$f" synth "$dur" triangle "$pitch" fade 0.02 "$dur" 0.3 lowpass 400 vol 0.5 ;;
                pad) sox -n -r $RATE -c 1 "$f" synth "$dur" sine "$pitch" synth "$dur" triangle amod 0.7 30 fade 0.6 "$dur" 0.9 vol 0.1 ;;
                hat) sox -n -r $RATE -c 1 "$f" synth "$dur" whitenoise fade 0 "$dur" "$dur" highpass 6000 vol 0.05 ;;
            esac
        fi
        echo "$f"
    }
    rest() { local f="$tmp/rest_$1.wav"; [[ -f $f ]] || sox -n -r $RATE -c 1 "$f" trim 0 "$1"; echo "$f"; }

    local lead=() arp=() bass=() padL=() padR=() hat=()
    for section in "${sections[@]}"; do
        local chords=("${verse[@]}") tune=()
        case $section in
            theme | theme_arp) tune=("${theme[@]}") ;;
            answer) tune=("${answer[@]}") ;;
            bridge) chords=("${bridge[@]}"); tune=("${bridge_tune[@]}") ;;
        esac
        for bar in 0 1 2 3 4 5 6 7; do
            local chord=${chords[$bar]}
            read -r c1 c2 c3 <<<"${CHORD[$chord]}"
            # Pad: the chord for the whole bar, a little different on each side.
            local p="$tmp/pad_${chord}.wav"
            if [[ ! -f $p ]]; then
                sox -m "$(note pad "$c1" 2.5)" "$(note pad "$c2" 2.5)" "$(note pad "$c3" 2.5)" "$p"
            fi
            padL+=("$p")
            padR+=("$p")
            # Bass: root on beats one and three (not in the intro's first half).
            if [[ $section == intro && $bar -lt 4 ]]; then
                bass+=("$(rest 2.5)")
            else
                bass+=("$(note bass "${ROOT[$chord]}" 1.25)" "$(note bass "${ROOT[$chord]}" 1.25)")
            fi
            # Arpeggio: eighths up and down the chord, in the arpeggio sections, the bridge and the outro.
            if [[ $section == theme_arp || $section == bridge || $section == outro ]]; then
                for tone in "$c1" "$c2" "$c3" "$c2" "$c1" "$c2" "$c3" "$c2"; do
                    arp+=("$(note arp "${tone/3/4}" $EIGHTH)")
                done
            else
                arp+=("$(rest 2.5)")
            fi
            # Soft hi-hat on the off-beats, except in the intro and the outro.
            if [[ $section == intro || $section == outro ]]; then
                hat+=("$(rest 2.5)")
            else
                for _ in 1 2 3 4; do hat+=("$(rest $EIGHTH)" "$(note hat x $EIGHTH)"); done
            fi
            # Melody: notes held over "-", rests on ".".
            if ((${#tune[@]} == 0)); then
                lead+=("$(rest 2.5)")
            else
                for beat in 0 1 2 3; do
                    local i=$((bar * 4 + beat)) pitch=${tune[$((bar * 4 + beat))]}
                    [[ $pitch == - ]] && continue
                    if [[ $pitch == . ]]; then lead+=("$(rest $BEAT)"); continue; fi
                    local held=1
                    while ((i + held < ${#tune[@]})) && [[ ${tune[$((i + held))]} == - ]]; do held=$((held + 1)); done
                    lead+=("$(note lead "$pitch" "$(echo "$held * $BEAT" | bc)")")
                done
            fi
            n=$((n + 1))
        done
    done
    sox "${lead[@]}" "$tmp/lead.wav"
    sox "${arp[@]}" "$tmp/arp.wav"
    sox "${bass[@]}" "$tmp/bass.wav"
    sox "${padL[@]}" "$tmp/padL.wav"
    sox "${hat[@]}" "$tmp/hat.wav"
    # Place each part between the sides (left gain, right gain), then mix.
    sox "$tmp/lead.wav" "$tmp/lead2.wav" remix 1v0.9 1v0.6
    sox "$tmp/arp.wav" "$tmp/arp2.wav" remix 1v0.5 1v0.9
    sox "$tmp/bass.wav" "$tmp/bass2.wav" remix 1v0.8 1v0.8
    sox "$tmp/padL.wav" "$tmp/pad2.wav" remix 1v0.8 1v0.5 delay 0 0.012
    sox "$tmp/hat.wav" "$tmp/hat2.wav" remix 1v0.4 1v0.8
    sox -m "$tmp/lead2.wav" "$tmp/arp2.wav" "$tmp/bass2.wav" "$tmp/pad2.wav" "$tmp/hat2.wav" "$tmp/mix.wav"
    # A little room, levelled, and the loop point without a click.
    sox "$tmp/mix.wav" "$tmp/theme.wav" reverb 30 50 60 gain -n -3 fade 0.05 -0 0.3
    ogg_music "$tmp/theme.wav" music/main_theme.ogg
    echo "make-audio: music/main_theme.ogg, $n bars"
}

# ---- Effects ----------------------------------------------------------------------------------------------------
make_sfx() {
    local s="sox -n -r $RATE -c 1"
    $s "$tmp/click.wav" synth 0.07 sine 1200 synth 0.07 sine mix 600 fade 0.002 0.07 0.05 gain -n -6
    ogg_clip "$tmp/click.wav" sfx/click.ogg
    local gem=()
    for n in C6 E6 G6 C7; do $s "$tmp/g$n.wav" synth 0.14 sine "$n" synth 0.14 sine mix "$n" fade 0.005 0.14 0.08 vol 0.5; gem+=("$tmp/g$n.wav"); done
    sox "${gem[@]}" "$tmp/gem_dry.wav"
    sox "$tmp/gem_dry.wav" "$tmp/gem.wav" reverb 40 gain -n -3
    ogg_clip "$tmp/gem.wav" sfx/gem.ogg
    $s "$tmp/whoosh.wav" synth 0.6 pinknoise fade q 0.15 0.6 0.35 bandpass 1500 1.5q gain -n -4
    ogg_clip "$tmp/whoosh.wav" sfx/whoosh.ogg
    local win=()
    for n in C5 E5 G5; do $s "$tmp/w$n.wav" synth 0.16 pluck "$n" fade 0 0.16 0.05 vol 0.6; win+=("$tmp/w$n.wav"); done
    $s "$tmp/wEnd.wav" synth 0.9 pluck C6 synth 0.9 sine mix C6 fade 0 0.9 0.6 vol 0.6
    sox "${win[@]}" "$tmp/wEnd.wav" "$tmp/win_dry.wav"
    sox "$tmp/win_dry.wav" "$tmp/win.wav" reverb 30 gain -n -3
    ogg_clip "$tmp/win.wav" sfx/win.ogg
    local lose=()
    for n in G4 F4 D4; do $s "$tmp/l$n.wav" synth 0.28 triangle "$n" fade 0.01 0.28 0.08 vol 0.5; lose+=("$tmp/l$n.wav"); done
    $s "$tmp/lEnd.wav" synth 1.0 triangle B3 fade 0.01 1.0 0.7 vol 0.5
    sox "${lose[@]}" "$tmp/lEnd.wav" "$tmp/lose_dry.wav"
    sox "$tmp/lose_dry.wav" "$tmp/lose.wav" reverb 20 gain -n -3
    ogg_clip "$tmp/lose.wav" sfx/lose.ogg
    echo "make-audio: sfx/click, gem, whoosh, win, lose"
}

# ---- Voices: the same clip names in every language ---------------------------------------------------------------
# Each character's voice: espeak-ng variant, pitch and speed (words a minute, slow enough to follow). The clips are
# cleaned for a small loudspeaker: rumble and hiss filtered out, levelled, with a short fade at both ends.
make_voices() {
    declare -A VOICE=(
        [teacher]="+f2 -p 45 -s 140" [robert]="+m3 -p 62 -s 145" [erica]="+f4 -p 70 -s 150"
        [dennis]="+m2 -p 58 -s 150" [amira]="+f3 -p 66 -s 145" [tom]="+m4 -p 55 -s 155"
    )
    declare -A HELLO=([en]="Hi there!" [nl]="Hoi!" [el]="Γεια σου!" [it]="Ciao!")
    declare -A TEACHER_HELLO=([en]="Good morning, everyone!" [nl]="Goedemorgen allemaal!" [el]="Καλημέρα σε όλους!" [it]="Buongiorno a tutti!")
    declare -A THANKS=([en]="Thank you!" [nl]="Dank je wel!" [el]="Ευχαριστώ!" [it]="Grazie!")
    declare -A LAUGH=([en]="Ha ha ha ha!" [nl]="Ha ha ha ha!" [el]="Χα χα χα χα!" [it]="Ah ah ah ah!")
    clean() { sox "$1" -r "$RATE" "$2" highpass 120 lowpass 7000 compand 0.02,0.2 -60,-60,-30,-15,0,-6 -4 gain -n -2 fade 0.01 -0 0.04; }
    for lang in en nl el it; do
        mkdir -p "voices/$lang"
        for who in "${!VOICE[@]}"; do
            read -r variant pitchFlag pitch speedFlag speed <<<"${VOICE[$who]}"
            hello="${HELLO[$lang]}"
            [[ $who == teacher ]] && hello="${TEACHER_HELLO[$lang]}"
            espeak-ng -v "$lang$variant" "$pitchFlag" "$pitch" "$speedFlag" "$speed" -g 2 -w "$tmp/v.wav" "$hello"
            clean "$tmp/v.wav" "$tmp/vc.wav"
            ogg_clip "$tmp/vc.wav" "voices/$lang/${who}_hello.ogg"
            espeak-ng -v "$lang$variant" "$pitchFlag" "$pitch" "$speedFlag" "$speed" -g 2 -w "$tmp/v.wav" "${THANKS[$lang]}"
            clean "$tmp/v.wav" "$tmp/vc.wav"
            ogg_clip "$tmp/vc.wav" "voices/$lang/${who}_thanks.ogg"
        done
        espeak-ng -v "$lang+f5" -p 90 -s 170 -w "$tmp/v.wav" "${LAUGH[$lang]}"
        sox "$tmp/v.wav" -r "$RATE" "$tmp/laugh.wav" highpass 150 reverb 40 gain -n -2 fade 0.01 -0 0.1
        ogg_clip "$tmp/laugh.wav" "voices/$lang/witch_laugh.ogg"
    done
    echo "make-audio: voices of en, nl, el, it"
}

mkdir -p music sfx voices
case $only in
    music) make_music ;;
    sfx) make_sfx ;;
    voices) make_voices ;;
    all) make_music; make_sfx; make_voices ;;
    *) echo "make-audio: unknown group '$only' (music, sfx, voices or nothing for all)" >&2; exit 2 ;;
esac
echo "make-audio: $(find . -name '*.ogg' | wc -l) clips, $(du -sh . | cut -f1) in assets/audio"
