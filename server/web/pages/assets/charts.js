// Bar charts drawn on a canvas from the store's figures: `bars(canvas, chart)` with chart = { labels, series:
// [{ name, values }], stacked, max, unit }. The canvas is sized to its box and the device's pixel ratio; a legend
// names the series. Colours keep their contrast against white.
const COLOURS = ['#2d4fa3', '#c0561b', '#1d6b3a', '#7a2d8f', '#a3222d', '#006b75', '#6b5a00', '#4d4d5c'];

export function colourOf(index) {
    return COLOURS[index % COLOURS.length];
}

export function bars(canvas, chart) {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(200, canvas.clientWidth);
    const height = Math.max(140, canvas.clientHeight);
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    const g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, width, height);
    const font = getComputedStyle(canvas).fontFamily || 'sans-serif';
    const size = Math.max(11, Math.min(16, width / 40));
    g.font = `${size}px ${font}`;
    const { labels, series } = chart;
    const legendHeight = series.length > 1 ? size * 1.8 : 0;
    const left = size * 3;
    const bottom = size * 2.2;
    const top = size * 0.8 + legendHeight;
    const plotW = width - left - size;
    const plotH = height - top - bottom;
    const totals = labels.map((_, i) => (chart.stacked
        ? series.reduce((sum, s) => sum + (s.values[i] || 0), 0)
        : Math.max(0, ...series.map((s) => s.values[i] || 0))));
    const highest = Math.max(1, ...totals);
    // Four steps of whole numbers once the values are larger than four.
    const max = chart.max || (highest > 4 ? Math.ceil(highest / 4) * 4 : highest);
    // The value axis: four steps.
    g.strokeStyle = '#c9c5bc';
    g.fillStyle = '#4d4d5c';
    g.textAlign = 'right';
    g.textBaseline = 'middle';
    for (let step = 0; step <= 4; step += 1) {
        const value = (max * step) / 4;
        const y = top + plotH - (plotH * step) / 4;
        g.beginPath();
        g.moveTo(left, y);
        g.lineTo(left + plotW, y);
        g.stroke();
        const shown = max <= 4 && !chart.unit ? value.toFixed(1).replace(/\.0$/, '') : Math.round(value);
        g.fillText(`${shown}${chart.unit || ''}`, left - size * 0.3, y);
    }
    const slot = plotW / Math.max(1, labels.length);
    const barW = chart.stacked || series.length === 1 ? slot * 0.6 : (slot * 0.8) / series.length;
    labels.forEach((label, i) => {
        const x0 = left + slot * i + (slot - (chart.stacked || series.length === 1 ? barW : barW * series.length)) / 2;
        let base = 0;
        series.forEach((s, k) => {
            const value = s.values[i] || 0;
            const h = (plotH * value) / max;
            const x = chart.stacked || series.length === 1 ? x0 : x0 + k * barW;
            const y = top + plotH - (chart.stacked ? base : 0) - h;
            g.fillStyle = s.colour || colourOf(k);
            g.fillRect(x, y, Math.max(1, barW - 1), h);
            if (chart.stacked) base += h;
        });
        g.fillStyle = '#1d1d27';
        g.textAlign = 'center';
        g.textBaseline = 'top';
        const every = Math.ceil((labels.length * size * 3.5) / plotW);
        if (i % Math.max(1, every) === 0) g.fillText(label, left + slot * i + slot / 2, top + plotH + size * 0.4);
    });
    if (series.length > 1) {
        let x = left;
        g.textAlign = 'left';
        g.textBaseline = 'middle';
        series.forEach((s, k) => {
            g.fillStyle = s.colour || colourOf(k);
            g.fillRect(x, size * 0.4, size, size);
            g.fillStyle = '#1d1d27';
            g.fillText(s.name, x + size * 1.3, size * 0.9);
            x += g.measureText(s.name).width + size * 2.6;
        });
    }
}

// The same figures as a table, for screen readers and for reading exact values.
export function table(labels, series, labelHeading) {
    const node = document.createElement('table');
    const head = document.createElement('tr');
    for (const heading of [labelHeading, ...series.map((s) => s.name)]) {
        const th = document.createElement('th');
        th.scope = 'col';
        th.textContent = heading;
        head.append(th);
    }
    const thead = document.createElement('thead');
    thead.append(head);
    const body = document.createElement('tbody');
    labels.forEach((label, i) => {
        const row = document.createElement('tr');
        const th = document.createElement('th');
        th.scope = 'row';
        th.textContent = label;
        row.append(th);
        for (const s of series) {
            const td = document.createElement('td');
            td.textContent = String(s.shown ? s.shown[i] : s.values[i] || 0);
            row.append(td);
        }
        body.append(row);
    });
    node.append(thead, body);
    return node;
}
